// What the director last said. Every line it prints goes through its link's
// wrapper of print_line (cmake/seam.txt, model.cpp), which keeps it in the
// model as well as printing it unchanged: the lines printed between two
// frames are one message, which the window shows until the next.
#pragma once

#include <string>
#include <vector>

struct said_message {
    std::vector<std::string> lines;
    // A frame has shown it: the next line printed begins a new message.
    bool shown = false;
};
