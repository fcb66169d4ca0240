// An exercise as the model holds it: its texts, its pass mark and its
// target, and how the learner has done in it.
#pragma once

#include <string>
#include <vector>

#include "director/model/director_state.h"

struct exercise {
    std::string title, task, target, hint; // no hint: empty
    double tolerance;
    director_state state; // the target read over the start values
    double aspect = 4.0 / 3.0; // of its pictures: width over height
};

struct exercise_progress {
    bool solved = false;
    bool shown = false; // the answer was shown: it no longer counts as solved
};

// The exercises shipped with the program (exercises/shots.json), as text
// and read.
extern const char* const SHIPPED_EXERCISES;
std::vector<exercise> shipped_exercises();
