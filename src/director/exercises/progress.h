// The learner's progress through the exercises as a JSON file that a
// teacher can read, the same on the desktop, which keeps it in the user's
// state folder, and on the page, which keeps it in the browser and offers it
// as a download:
//
//   {"form": 1, "program": "viewpoint_director", "solved": 1, "exercises": [
//     {"number": 1, "title": "...", "key": "0123456789abcdef", "solved": true,
//      "answer_shown": false, "best_score": 0.953, "camera": "camera=...&perspective=...",
//      "first_solved": "2025-01-02T03:04:05Z"}, ...]}
//
// An exercise is known by its key, a hash of its title, task and target (and
// a question's point and what it asks), so that another file's exercise of
// the same title starts afresh; the progress of exercises not in the list
// worked on is kept and written back.
// The reader takes fields it does not know and passes them over, so that a
// later form may add some.
#pragma once

#include <string>

#include "director/model/exercise.h"

// A 64-bit FNV-1a hash of the title, the task and the target (a question's
// camera), and of a question's point and what it asks, in hexadecimal.
std::string exercise_key(const exercise& e);
// Your camera as the state text writes it: the fields a target takes of it,
// and your routine's text where your routine draws.
std::string camera_text();
// The time now, in UTC, as the file writes it.
std::string time_now();

std::string progress_json();
// Reads a file's text into the model's progress; one whose form cannot be
// read changes nothing, and says why in one line.
bool read_progress(const std::string& json, std::string& error);
// Every exercise's progress forgotten, this list's and the others'.
void forget_progress();
// Around a change of the list of exercises: its progress put aside with the
// others', then the new list's taken from them.
void put_progress_aside();
void take_progress_back();
