// Exercise mode: the target picture of an exercise beside your camera's,
// both from the same car, a live score of how close they are, and "Solved"
// when the score reaches the exercise's tolerance.
#pragma once

#include <string>
#include <vector>

#include "director/exercises/exercises.h"

// Replaces the exercises by those of a file's text; one that cannot be read
// changes nothing and says why.
bool load_exercises(const std::string& json, std::string& error);

// Works on exercise n (from 0): your camera draws the view, the target the
// right half, and the car, fog and bumps become the target's.
void start_exercise(int n);
// Makes the program's state the given one (apply_state), then starts the
// exercise it names, if it names one.
void apply_state_and_exercise(const director_state& state);
void stop_exercises();
// An exercise is worked on, and it is a question; open while it is neither
// answered right nor its answer shown.
bool question_on();
bool question_open();
// Sets your camera to the target (a question's answer is said instead): the
// answer counts as shown, and no score or answer after it as the learner's.
void show_answer();

// Your camera as drawn against the target (shot_score.h), each with the car
// where its picture draws it.
double exercise_score();
// The score of the frame, and "Solved" from the exercise's tolerance.
void update_score();
// A score reached in the current exercise, into its progress.
void note_progress(double score);
// The right half in exercise mode: the target from its camera, and the
// pixels that disagree marked when asked.
void draw_target();
// A half of the row in an exercise, the view's or the target's: cleared to
// the margin's colour round its picture's box, the box to the scene's
// background.
void clear_picture_half(bool target);

// Your camera's shot as an entry of an exercises file: its target the state
// text's fields a target takes, its title and task to be written.
std::string shot_entry();

// The lines the panel shows above your camera's, the last every exercise's
// progress.
std::vector<std::string> exercise_text();
