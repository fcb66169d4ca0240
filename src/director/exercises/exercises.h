// Camera exercises: shots to reproduce with your camera. A file of them is a
// JSON list of entries, each with a "title" (its own in the file), a
// one-paragraph "task", a "target" (a state text: the camera and projection
// to find, and the car's angle, fog or bumps the shot needs, nothing else),
// an optional "tolerance", the score from which the shot counts as solved,
// and an optional "hint" to show on request.
#pragma once

#include <string>
#include <vector>

#include "director/state/state_text.h"

constexpr double DEFAULT_TOLERANCE = 0.9;
constexpr std::size_t MAX_EXERCISES_BYTES = 1 << 20;

struct exercise {
    std::string title, task, target, hint; // no hint: empty
    double tolerance;
    // The target as read over a blank state with the start's camera: what
    // it gives, and nothing else (exercise_mode.cpp gives the scene the
    // start's for the rest).
    director_state state;
};

// The state text's fields a target may give: the camera and what the shot
// needs of the car, the fog and the bumps. The rest (the views, the pointer,
// the overview, the panel) an exercise does not use.
bool target_field(const std::string& name);

// Reads a file's text. One that cannot be read gives nothing: false, with
// one line in `error` naming the entry (from 1) and the field.
bool read_exercises(const std::string& json, std::vector<exercise>& out, std::string& error);

// The exercises shipped with the program (exercises/shots.json), as text
// and read.
extern const char* const SHIPPED_EXERCISES;
std::vector<exercise> shipped_exercises();

struct exercise_progress {
    bool solved = false;
    bool shown = false; // the answer was shown: it no longer counts as solved
};
