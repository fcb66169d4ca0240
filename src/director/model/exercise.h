// An exercise as the model holds it: its texts, its pass mark and its
// target, and how the learner has done in it.
#pragma once

#include <string>
#include <vector>

#include "director/model/director_state.h"

// What a question asks of its point: its coordinates at a stage, clip w,
// its window position, the planes that cut it, or whether it is drawn; a
// camera exercise asks nothing.
enum class question_ask { none, eye, clip, ndc, window, w, position, plane, drawn };

struct exercise {
    std::string title, task, target, hint; // no hint: empty; a question's camera is its target
    double tolerance;
    // The target as read over a blank state with the start's camera: what
    // it gives, and nothing else (exercise_mode.cpp gives the scene the
    // start's for the rest).
    director_state state;
    // A routine to write: the target routine's text, whose picture yours
    // must give with the car anywhere; empty for a camera's shot.
    std::string routine;
    double aspect = 4.0 / 3.0; // of its pictures: width over height
    question_ask ask = question_ask::none;
    vector3 point{};              // a question's, in the world
    int viewport[2] = {400, 300}; // a question's, in pixels
};

struct exercise_progress {
    bool solved = false; // reached with a camera of one's own; it stays solved
    bool shown = false;  // the answer was shown: no score after it counts
    int tries = 0;       // a question's answers checked
    std::string answer;  // the last of them, as typed
};

// The exercises shipped with the program (exercises/shots.json), as text
// and read.
extern const char* const SHIPPED_EXERCISES;
std::vector<exercise> shipped_exercises();
