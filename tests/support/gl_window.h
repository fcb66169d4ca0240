// A test process owns one real GLUT window, made by the program's own
// start-up routine before any test runs. These helpers put the program state
// back to its start values and look at what a frame draws.
#pragma once

#include <string>
#include <vector>

#include "support/camera_math.h"

// Makes the test program's window with the start-up of the program under
// test; each test program links the one it needs.
void open_test_window(int* argc, char** argv);

// Everything start-up printed (the help text).
extern std::string startup_output;

// The program state as start-up left it, before any test ran.
struct program_state {
    int view;
    bool movie_mode;
    int myclock, next_switch_time;
    float car_direction, car_x_pos, car_y_pos, car_z_pos, bumpiness;
    bool fog_enabled;
    float fog_density, fog[4], zoom, height;
    int win_width, win_height;
    float mouse_x, mouse_y;
};
extern program_state state_at_start;

// The programs' globals (every one of src/core/state.cpp but the quadric)
// as they are now, and made the given ones.
program_state program_globals();
void set_program_globals(const program_state& s);

// Program state and GL state as right after start-up: the globals as the
// program's code sets them before anything runs.
void reset_state();

struct fb_vertex {
    double x, y, depth; // window coordinates, as GL feedback reports them
    float r, g, b;
};
using fb_polygon = std::vector<fb_vertex>;

// Every polygon that draw() sends through the pipeline, after clipping.
std::vector<fb_polygon> feedback(void (*draw)());
// Every polygon, line, point and bitmap that draw() sends, after clipping:
// GL's feedback token (a line reset counted as a line) and its vertices.
struct fb_item {
    int token;
    std::vector<fb_vertex> vertices;
};
std::vector<fb_item> feedback_items(void (*draw)());
// A frame of the current view as display() draws it, without the swap.
void draw_frame();
// The polygons of that frame.
std::vector<fb_polygon> frame_polygons();

// Colour of one pixel of the back buffer (x, y from the bottom left), 0..1.
struct rgb {
    float r, g, b;
};
rgb pixel(int x, int y);
// Colour of one pixel of the window as the X server shows it (x, y from the
// top left): what the last buffer swap put on screen.
rgb window_pixel(int x, int y);
bool near_colour(rgb c, const float* expected, float tolerance = 2.5f / 255);
bool near_colour(const fb_vertex& v, const float* expected, float tolerance = 1e-4f);

// Projection and modelview matrices in force, read back from GL.
mat4 gl_matrix(unsigned int which);

// The camera the program documents for its start values: 50 degree field
// of view, aspect 400/300, near 1, far 500.
mat4 start_projection();

// Window position of a world point for a camera given as eye and centre,
// up +z, through the projection currently in force.
vec3 seen_at(vec3 eye, vec3 centre, vec3 point);

// Captures what the program writes to standard output while f runs.
template <typename F>
std::string output_of(F f);

#include <gtest/gtest.h>

template <typename F>
std::string output_of(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}
