// Exercise mode: the target picture of an exercise beside your camera's,
// both from the same car, a live score of how close they are, and "Solved"
// when the score reaches the exercise's tolerance.
#pragma once

#include <string>
#include <vector>

#include "director/exercises.h"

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

// The score of the view on the left against the target, with the pixels
// that differ, once something it depends on changed; "Solved" from the
// exercise's tolerance.
void update_score();
// The right half in exercise mode: the target from its camera, and the
// difference marked when asked.
void draw_target();
// Marks the pixels that disagree over the right half (the desktop draws
// them, the web page lays them over its picture).
void mark_difference(const std::vector<bool>& difference, int width, int height);

// The lines the panel shows above your camera's.
std::vector<std::string> exercise_text();
