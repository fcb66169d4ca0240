// Camera exercises: shots to reproduce with your camera. A file of them is a
// JSON list of entries, each with a "title" (its own in the file), a
// one-paragraph "task", a "target" (a state text: the camera and projection
// to find, and the car's angle, fog or bumps the shot needs, nothing else),
// an optional "tolerance", the score from which the shot counts as solved,
// and an optional "hint" to show on request.
#pragma once

#include <string>
#include <vector>

#include "director/model/exercise.h"
#include "director/state/state_text.h"

constexpr double DEFAULT_TOLERANCE = 0.9;
constexpr std::size_t MAX_EXERCISES_BYTES = 1 << 20;

// The state text's fields a target may give: the camera and what the shot
// needs of the car, the fog and the bumps. The rest (the views, the pointer,
// the overview, the panel) an exercise does not use.
bool target_field(const std::string& name);

// Reads a file's text. One that cannot be read gives nothing: false, with
// one line in `error` naming the entry (from 1) and the field.
bool read_exercises(const std::string& json, std::vector<exercise>& out, std::string& error);
