// viewpoint_director: the current view on the left, exactly as viewpoint_drive
// draws it, and on the right an overview of the scene from outside with the
// view's camera in it: eye, camera axes, line of sight and viewing volume.
// Above both, a panel lists the calls that placed the camera.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

using matrix = std::array<double, 16>; // column-major, as GL stores matrices

// One call of the camera routine that placed the camera or drew, in the
// order made, as the seam in capture.cpp saw it.
enum class call_kind { rotate, translate, look_at, draw_car, draw_scenery };
struct camera_call {
    call_kind kind;
    double args[9]; // rotate: angle, axis; translate: x, y, z; look_at: eye, centre, up
    matrix before;  // modelview in force when it was called
    matrix after;   // modelview it left
};

// What the camera routine and the projection did for the frame on screen,
// handed over by the seam while `capturing` is set.
struct captured_frame {
    std::vector<camera_call> calls;
    bool scenery_drawn = false;
    matrix scenery_modelview{}; // modelview in force when the scenery was drawn
    bool car_drawn = false;
    matrix car_modelview{};     // modelview in force when the car was drawn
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

// The car stands still while paused; frames go on.
extern bool paused;
// The panel shows the frame's matrices as numbers.
extern bool show_matrices;
// The overview shows the space after projection, the cube from -1 to 1.
extern bool ndc_overview;

// The overview camera turns about the region round the scene; degrees. The
// wheel zooms it by a factor.
extern float overview_azimuth;
extern float overview_elevation;
extern float overview_zoom;
constexpr float OVERVIEW_AZIMUTH = -60.0f;
constexpr float OVERVIEW_ELEVATION = 30.0f;
constexpr float MIN_ELEVATION = 10.0f;
constexpr float MAX_ELEVATION = 89.0f;
constexpr float MIN_OVERVIEW_ZOOM = 0.5f;
constexpr float MAX_OVERVIEW_ZOOM = 8.0f;
constexpr double OVERVIEW_FOVY = 40.0; // degrees
// A sphere that holds the whole scene: the grass, the road and the houses.
constexpr double SCENE_CENTRE[3] = {0.0, 25.0, 0.0};
constexpr double SCENE_RADIUS = 145.0;

// Window layout: the panel of text spans the top; below it the view fills
// the left half and the overview the right. The view keeps the window
// coordinates it has in viewpoint_drive's window. Where text is shown beside
// the picture instead (the web page), there is no panel.
extern int window_width;
extern int window_height;
extern bool text_panel;
constexpr int PANEL_LINES = 12;
int left_width();
int overview_width();
int row_height();
int panel_height();
// The panel's legend, and its matrices when shown, each take a column of
// this width at the right; the calls have the rest.
int side_column_width();
// Text size: a larger font from this window height on.
constexpr int LARGE_TEXT_HEIGHT = 600;
bool large_text();
int line_height();
// Bitmap text: the font for the window's size, how wide a text is in it,
// and the text drawn from a raster position of the current projection.
void* text_font();
int text_width(void* font, const std::string& text);
void text_at(int x, int y, const std::string& text, void* font);

// The captured camera in world coordinates.
struct world_camera {
    double eye[3], sight[3], right[3], up[3], back[3]; // unit axes as GL used them
    bool perspective;                                  // or orthographic
    double near_plane, far_plane;                      // distances along the line of sight
    // The corners of the near and far planes: bottom left, bottom right, top
    // right, top left.
    double near_corners[4][3], far_corners[4][3];
    bool looked;              // gluLookAt was called
    double centre[3];         // its centre, in the world
    double up_argument[3];    // its up argument, as a world direction
    bool turned;              // a turn came before gluLookAt
};
world_camera camera_in_world(const captured_frame& frame);
// Where the car stands in the world: its own frame, carried back from eye
// coordinates by the scenery's modelview.
matrix car_in_world(const captured_frame& frame);

// The region the overview keeps in sight: the scene's sphere, grown just
// enough to hold the eye too.
struct region {
    double centre[3];
    double radius;
};
region overview_region(const captured_frame& frame);

// The text of the panel, for the frame on screen: the calls, in order, with
// the frame each acted in, and the eye in the world.
std::vector<std::string> overview_text(const captured_frame& frame);
// The two matrices of the frame as rows of numbers, as a textbook writes
// them.
std::vector<std::string> matrix_text(const captured_frame& frame);
// What the panel shows now, and a count that grows when it changes.
extern std::vector<std::string> shown_text;
extern unsigned text_version;

// Frame cycle and input.
void director_start_up(int* argc, char** argv);
void director_display();
void director_idle();
void director_reshape(int w, int h);
void director_keyboard(unsigned char key, int x, int y);
void director_pointer(int x, int y);
void director_button(int button, int state, int x, int y);
void director_drag(int x, int y);
void director_special(int key, int x, int y);
// A press on a number of your camera's code starts a drag that changes it,
// by a tenth of the steps when fine.
bool start_number_drag(int x, int y, bool fine);

// Parts of the frame, for the display, the tools and the tests.
void draw_director_frame();
void draw_view();
void set_overview_camera();
void draw_overview();
void draw_panel();
// Where the panel drew each number of your camera's code, in window pixels
// from the top left, as GLUT reports the pointer.
struct number_box {
    int x0, y0, x1, y1, argument;
};
extern std::vector<number_box> panel_numbers;
// The GL state the program's own frame expects: depth test, its clear colour
// and its fog, as its keys left them.
void restore_program_gl_state();
// Draws a frame into the back buffer and reads the whole window, rows from
// the bottom, RGB.
std::vector<unsigned char> frame_pixels();
// Writes the window's picture as an image and prints where it went.
void save_picture();
// A PNG image of an RGB picture whose rows run from the bottom, written to
// an open file; false with the reason in `error` when it cannot be written.
bool write_png(std::FILE* file, int w, int h, const std::vector<unsigned char>& rgb, std::string& error);

// 4 x 4 matrices in double precision.
matrix matrix_product(const matrix& a, const matrix& b);
bool invert(const matrix& m, matrix& inverse);
void transform_point(const matrix& m, const double in[3], double out[3]);
void transform_direction(const matrix& m, const double in[3], double out[3]);
