// What the director last said. Every line it prints goes through its link's
// wrapper of print_line (cmake/seam.txt), which keeps it here as well as
// printing it unchanged: the lines printed between two frames are one
// message, which the window shows until the next.
#pragma once

#include <string>
#include <vector>

struct said_message {
    std::vector<std::string> lines;
    // A frame has shown it: the next line printed begins a new message.
    bool shown = false;
};

// A line printed, into the model's message.
void note_said(const std::string& line);
