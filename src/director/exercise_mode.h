// Exercise mode: the target picture of an exercise beside your camera's,
// both from the same car, a live score of how close they are, and "Solved"
// when the score reaches the exercise's tolerance.
#pragma once

#include <string>
#include <vector>

#include "director/exercises.h"

extern std::vector<exercise> exercises;
extern bool exercise_mode;
extern int current_exercise;
extern bool show_target;     // the right half shows the target, or the overview
extern bool show_difference; // the pixels that disagree are marked on the target
extern double exercise_score;
struct exercise_progress {
    bool solved = false;
    bool shown = false; // the answer was shown: it no longer counts as solved
};
extern std::vector<exercise_progress> progress;

// Replaces the exercises by those of a file's text; one that cannot be read
// changes nothing and says why.
bool load_exercises(const std::string& json, std::string& error);

// Works on exercise n (from 0): your camera draws the view, the target the
// right half. With `set_scene`, the car, fog and bumps become the target's.
void start_exercise(int n, bool set_scene);
void stop_exercises();
// Sets your camera to the target: the exercise counts as shown, not solved.
void show_answer();

// How alike two pictures (RGB, the same size) are, from 0 to 1: each pixel
// is put in the class of the scene's colour nearest to it (background,
// grass, road, walls, roofs, the car's body, axles and wheels), and the score
// is the mean, over the classes either picture shows, of the share of that
// class's pixels the two pictures have in common (intersection over union).
// Identical pictures score 1. `difference`, when given, gets true for every
// pixel whose class differs.
double picture_score(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                     std::vector<bool>* difference = nullptr);

// The right half in exercise mode: the target from its camera, then the
// score of the view against it, and the difference marked when asked.
void draw_target();
// Marks the pixels that disagree over the right half (the desktop draws
// them, the web page lays them over its picture).
void mark_difference(const std::vector<bool>& difference, int width, int height);

// The lines the panel shows above your camera's.
std::vector<std::string> exercise_text();
