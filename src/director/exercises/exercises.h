// Exercises: shots to reproduce with your camera, and questions answered
// with numbers. A file of them is a JSON list of entries, each with a
// "title" (its own in the file), a one-paragraph "task" and an optional
// "hint" to show on request.
//
// A camera exercise gives a "target" (a state text: the camera and
// projection to find, and the car's angle, fog or bumps the shot needs,
// nothing else), an optional "aspect", its pictures' width over their height
// (4/3 when not given), and an optional "tolerance", the score from which the
// shot counts as solved.
//
// A question gives its "camera" (a state text as a target is), a "point" in
// the world, [x, y, z], what it "ask"s of the point (its eye, clip, ndc or
// window coordinates, its clip w, its window position, the planes that cut
// it or whether it is drawn), an optional "viewport", [width, height] in
// pixels (400 x 300 when not given, and the aspect of its pictures), and,
// for an answer of numbers, the "tolerance" each may be off by.
#pragma once

#include <string>
#include <vector>

#include "director/model/exercise.h"
#include "director/state/state_text.h"

constexpr double DEFAULT_TOLERANCE = 0.9;
constexpr double MIN_ASPECT = 0.25, MAX_ASPECT = 4.0;
constexpr int MAX_VIEWPORT = 4096;
constexpr std::size_t MAX_EXERCISES_BYTES = 1 << 20;

// The state text's fields a target may give: the camera and what the shot
// needs of the car, the fog and the bumps. The rest (the views, the pointer,
// the overview, the panel) an exercise does not use.
bool target_field(const std::string& name);

// Reads a file's text. One that cannot be read gives nothing: false, with
// one line in `error` naming the entry (from 1) and the field.
bool read_exercises(const std::string& json, std::vector<exercise>& out, std::string& error);
