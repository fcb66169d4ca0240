// A routine's calls checked as GL would hold its matrices through them: the
// routine runs again each frame, on what the frame before left unless it
// loads the identity, and GL's stacks are only so deep.
#pragma once

#include <string>

#include "director/routine/routine.h"

// False, with the first fault in the calls' order (the end of `text` for
// what is missing at the end): a push beyond the stack's depth, a pop with
// nothing pushed, a matrix multiplied before its identity is loaded, a
// drawing before the modelview's identity or the projection, a push left
// without its pop, the car or the scenery never drawn.
bool check_stacks(const routine& r, const std::string& text, routine_error& error);
