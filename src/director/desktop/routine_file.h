// Your routine from a file the learner edits in their own editor
// (--routine FILE): read at the start, and again each time the file is
// saved, which the idle callback looks for at most four times a second.
#pragma once

#include <string>

constexpr int ROUTINE_FILE_POLL_MS = 250;

// Watches the file from then on; false, with why in `error`, when it cannot
// be read.
bool watch_routine_file(const std::string& name, std::string& error);
// Reads the file watched as your routine, whether or not it was saved
// since it was last read, and says what came of it.
void read_routine_file();
// Reads it again where its time of change, size or file has changed since
// it was last read; it looks no sooner than ROUTINE_FILE_POLL_MS after it
// last looked, by the clock `now_ms`. True when it read it.
bool reread_if_saved(int now_ms);
