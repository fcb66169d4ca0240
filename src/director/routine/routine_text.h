// The reader of a camera routine written as text: GL calls in the C form a
// learner writes in a program, one call a statement, their arguments numbers
// or expressions over the scene's values; C comments; no loops. It turns the
// text into calls to make (routine.h), or says in one line, at its line and
// column, what a compiler would say of it.
#pragma once

#include <string>

#include "director/routine/routine.h"

// Reads the text into `out`. A text that cannot run gives false and the
// first error in reading order: a character, a call or a name it does not
// know, a count of arguments, a number not finite in single precision, a
// push without its pop or a pop with nothing pushed, a stack deeper than GL
// allows, a matrix multiplied before its identity is loaded, a drawing
// before the projection is set, the car or the scenery never drawn.
bool read_routine(const std::string& text, routine& out, routine_error& error);
