// Your routine in the model, changed.
#pragma once

#include <string>

// Takes a text as your routine, which then draws the view. A text that
// cannot run (or not with the scene as it is) keeps the last that could:
// false, with the line that says why in model.routine.problem.
bool set_routine_text(const std::string& text, const std::string& source);
// The routine of a view, full or reduced, as text, taken as your routine.
void take_view_routine(int view, bool reduced);
