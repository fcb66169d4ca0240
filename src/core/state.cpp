/*
 * Defines the globals the callbacks share; the car starts at angle 0 on the middle circle, x = 90
 * + 0.5 * 20 = 100.
 */
#include "core/state.h"

int view = 0;
bool movie_mode = false;
int myclock = 0;
int next_switch_time = 0;
float car_direction = 0.0f;
float car_x_pos = 100.0f;
float car_y_pos = 0.0f;
float car_z_pos = 0.0f;
float bumpiness = 0.0f;
bool fog_enabled = false;
float fog_density = 0.01f;
float fog[4] = {0.7f, 0.7f, 0.7f, 1.0f};
float zoom = 50.0f;
float height = 5.0f;
int win_width = 400;
int win_height = 300;
float mouse_x = 0.0f;
float mouse_y = 0.0f;
// Null until start_up creates it.
GLUquadric* p = nullptr;
