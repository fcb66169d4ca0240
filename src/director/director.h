// viewpoint_director: the current view on the left, exactly as viewpoint_drive
// draws it, and on the right an overview of the scene from outside with the
// view's camera in it: eye, line of sight, up direction and viewing volume,
// and the calls that placed it.
#pragma once

#include <array>
#include <string>
#include <vector>

using matrix = std::array<double, 16>; // column-major, as GL stores matrices

// What the camera routine and the projection did for the frame on screen,
// handed over by the seam in capture.cpp while `capturing` is set.
struct captured_frame {
    bool looked = false;        // gluLookAt was called
    double look_at[9] = {};     // its arguments: eye, centre, up
    matrix before_look_at{};    // modelview in force when it was called
    bool scenery_drawn = false;
    matrix scenery_modelview{}; // modelview in force when the scenery was drawn
    bool car_first = false;     // the car was drawn before the scenery
    matrix projection{};        // projection in force when the scenery was drawn
    bool perspective_set = false;
    double perspective[4] = {}; // the arguments of the last gluPerspective
};
extern captured_frame captured;
extern bool capturing;

// The camera routine on the left: the full one, or the reduced one of
// viewpoint_drive_basic.
extern bool reduced_routine;
void set_viewpoint_full();
void set_viewpoint_basic();

// The overview camera turns about the scene's centre; degrees.
extern float overview_azimuth;
extern float overview_elevation;
constexpr float OVERVIEW_AZIMUTH = -60.0f;
constexpr float OVERVIEW_ELEVATION = 30.0f;
constexpr float MIN_ELEVATION = 10.0f;
constexpr float MAX_ELEVATION = 89.0f;
// Length along the line of sight at which the drawn volume is cut.
constexpr double VOLUME_DEPTH = 80.0;

// Window layout: the view fills the left half, the overview the right.
extern int window_width;
extern int window_height;
int left_width();

// The captured camera in world coordinates.
struct world_camera {
    double eye[3], sight[3], up[3];
    double near_corners[4][3]; // bottom left, bottom right, top right, top left
    double cut_corners[4][3];  // the same edges at VOLUME_DEPTH
};
world_camera camera_in_world(const captured_frame& frame);

// The text beside the overview, for the frame on screen.
std::vector<std::string> overview_text(const captured_frame& frame);

// Frame cycle and input.
void director_start_up(int* argc, char** argv);
void director_display();
void director_reshape(int w, int h);
void director_keyboard(unsigned char key, int x, int y);
void director_pointer(int x, int y);
void director_button(int button, int state, int x, int y);
void director_drag(int x, int y);

// Parts of the frame, for the display and the tests.
void draw_view();
void set_overview_camera();
void draw_overview();

// 4 x 4 matrices in double precision.
matrix matrix_product(const matrix& a, const matrix& b);
bool invert(const matrix& m, matrix& inverse);
void transform_point(const matrix& m, const double in[3], double out[3]);
void transform_direction(const matrix& m, const double in[3], double out[3]);
