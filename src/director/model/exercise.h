// An exercise as the model holds it: its texts, its pass mark and its
// target, and how the learner has done in it.
#pragma once

#include <string>
#include <vector>

#include "director/model/director_state.h"

struct exercise {
    std::string title, task, target, hint; // no hint: empty
    double tolerance;
    // The target as read over a blank state with the start's camera: what
    // it gives, and nothing else (exercise_mode.cpp gives the scene the
    // start's for the rest).
    director_state state;
    // A routine to write: the target routine's text, whose picture yours
    // must give with the car anywhere; empty for a camera's shot.
    std::string routine;
};

struct exercise_progress {
    bool solved = false;
    bool shown = false; // the answer was shown: it no longer counts as solved
};

// The exercises shipped with the program (exercises/shots.json), as text
// and read.
extern const char* const SHIPPED_EXERCISES;
std::vector<exercise> shipped_exercises();
