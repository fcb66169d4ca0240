// The keys of the views: the camera routine, the car, the matrices, the
// picture, the overview's camera, and the pointer that views 7 and 8 follow.
// Each is handed the key pressed (see key_table.h).
#pragma once

void switch_routine(int key);
void turn_overview_back(int key);
// A: round to the left, D: to the right, as a drag that way turns it.
void turn_overview_round(int key);
// W raises the overview's camera, S lowers it.
void raise_overview(int key);
// z zooms the overview out, Z in, by a step of the wheel.
void zoom_overview_in_steps(int key);
void toggle_pause(int key);
void step_car(int key);
void toggle_matrices(int key);
void save_the_picture(int key);
// The pointer's place over the view, which views 7 and 8 follow, moved by
// an eighth of the view's half-width: J left, L right, I up, K down.
void steer_across(int key);
void steer_up_and_down(int key);
