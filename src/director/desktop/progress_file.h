// The desktop keeps the learner's progress through the exercises in the
// user's state folder: $XDG_STATE_HOME/viewpoint_director/progress.json,
// or ~/.local/state/viewpoint_director/progress.json without it.
#pragma once

#include <string>

// The file's name; empty where there is no home to keep it in.
std::string progress_path();
// Reads the progress kept, or, `afresh`, starts it anew (the file written
// afresh with the first change). A file that cannot be read is refused in
// one line and left as it was: this run keeps no progress.
void load_progress_file(bool afresh);
