// A display for a tool run where there is none: a private Xvfb, started as
// tests/with_display.sh starts one, that lives as long as the process.
#pragma once

#include <string>

// Leaves DISPLAY as it is when it names a display that opens; otherwise
// starts a private Xvfb and points DISPLAY at it. False, with why on one
// line, when there is neither.
bool private_display_if_needed(std::string& why);
