// Program state shared by every callback: the track constants, the global
// variables with their start values, and the routines that GLUT calls.
#pragma once

#include <GL/glu.h>

// Track geometry. The road is the ring between INNER_RADIUS and
// INNER_RADIUS + TRACK_WIDTH around the origin; the car drives on the circle
// of radius TRACK_MIDDLE.
constexpr float TRACK_WIDTH = 20.0f;
constexpr float INNER_RADIUS = 90.0f;
constexpr float PI = 3.1415926f;
constexpr float TWO_PI = PI + PI;
constexpr float RAD_TO_DEG = 180.0f / PI;
constexpr float TRACK_MIDDLE = static_cast<float>(INNER_RADIUS + 0.5 * TRACK_WIDTH);

extern int view;                // current camera view, 0 to 8
extern bool movie_mode;         // the program cuts between views by itself
extern int myclock;             // ticks counted by movie mode
extern int next_switch_time;    // tick at which movie mode next changes the view
extern float car_direction;     // car's angle along the track, radians
extern float car_x_pos;
extern float car_y_pos;
extern float car_z_pos;         // vertical bump offset
extern float bumpiness;         // amplitude of the road bumps
extern bool fog_enabled;
extern float fog_density;
extern float fog[4];            // fog colour, also the background colour
extern float zoom;              // vertical field of view, degrees
extern float height;            // camera height of the views
extern int win_width;
extern int win_height;
extern float mouse_x;           // pointer position mapped to [-1, 1]
extern float mouse_y;
extern GLUquadric* p;           // the one quadric used for every cylinder and disc

// Start-up: window, callbacks, GL state, projection and help text.
void start_up(int* argc, char** argv);

// Frame cycle.
void display();
void reshape(int w, int h);
void set_projection();
// The window's width over its height, as the projection takes it.
float window_aspect();

// Simulation: one tick of the car, and the movie-mode director it runs.
void drive();
// Sets the car's x and y from its angle: on the middle of the road.
void place_car_on_road();
void movie_step();

// Input.
void keyboard(unsigned char key, int x, int y);
void set_fog_density(float density);
void keys(int key, int x, int y);
void mouse(int x, int y);
