// Your camera: a tenth camera beside the nine views, whose every argument
// the learner sets. It is drawn as the distant view is (the scenery, then
// the car at its pose), from gluLookAt and one of three projections.
#pragma once

#include <string>
#include <vector>

#include "director/seam/seam.h"

enum class projection_kind { perspective, frustum, ortho };

struct camera_setup {
    double eye[3], centre[3], up[3];
    projection_kind kind;
    double fovy;                     // perspective; its aspect follows the view
    double left, right, bottom, top; // frustum and ortho: the near-plane window
    double near_plane, far_plane;
};

// View 0's camera with the start values.
camera_setup start_camera();

// Every argument and the projection the same.
bool same_camera(const camera_setup& a, const camera_setup& b);

// The arguments in the order the code shows them: eye, centre and up (x, y, z
// each), then the projection's: fovy, near, far for gluPerspective; left,
// right, bottom, top, near, far for glFrustum and glOrtho. Each index is
// checked against the camera given: one it does not have names nothing, an
// empty name, a value that is not a number and a step of 0, and sets nothing.
int argument_count(const camera_setup& c);
const char* argument_name(const camera_setup& c, int i);
double argument(const camera_setup& c, int i);
// How much one key press changes an argument; a drag changes it by one
// step for every DRAG_PIXELS_PER_STEP pixels, a tenth of that with Shift.
double argument_step(const camera_setup& c, int i);
constexpr int DRAG_PIXELS_PER_STEP = 4;
// The argument's value after that many steps (-1, 1, -10, ...) by the keys,
// which land on a whole number of steps: from 0.62 by 5, one step up is 5,
// one down 0.
double stepped_argument(const camera_setup& c, int i, double steps);

// What keeps a camera from making a picture, in one line, and the argument
// at fault (the selected one when it is among those at fault); empty when
// nothing does.
struct camera_problem {
    std::string message;
    int argument = -1;
};

// Whether the camera has an argument of that index.
bool has_argument(const camera_setup& c, int i);
// The argument numbered as argument_name numbers them.
double* argument_at(camera_setup& c, int i);

// The aspect ratio of the view, as the program's projection takes it; while
// an exercise fixes it, the exercise's own (0: the view's again).
double view_aspect();
void fix_view_aspect(double aspect);
// Places a camera that problem_of finds nothing wrong with and draws the
// scenery, then the car: at its pose in the world, as the distant view
// draws it, or, when given, with the car's frame in the world `car`.
void draw_from_camera(const camera_setup& c, const matrix* car = nullptr);
// The code that would place your camera: one line for the projection, one
// for the modelview, as text, and as pieces with the argument each number is.
struct code_piece {
    std::string text;
    int argument; // -1 for what is not a number
};
std::vector<std::vector<code_piece>> camera_code(const camera_setup& c);
std::string code_line(const std::vector<code_piece>& pieces);
// A number as the panel and the code show it: six significant digits; and
// a number made what it shows.
std::string shown_number(double v);
double round_as_shown(double v);
