// Your camera's keys, and the overview's space and the state text beside
// them. Each is handed the key pressed (see key_table.h).
#pragma once

// Prints the selected argument's name and value, and what is wrong with
// the camera, if anything.
void say_argument();

void take_camera_on_screen(int key);
// Your routine: the text of the view's camera routine on screen, printed.
void take_routine_on_screen(int key);
// [ the previous argument, ] the next.
void choose_argument(int key);
// ; and ' a step down and up; : and " ten steps.
void step_argument(int key);
void step_argument_tenfold(int key);
// = starts typing a value for the selected argument.
void type_value(int key);
void switch_projection_kind(int key);
void cycle_overview_space(int key);
void print_state(int key);
