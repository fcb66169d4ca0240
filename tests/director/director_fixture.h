// What the director tests share: the program state put back before each
// test, the documented cameras worked out independently, and where a world
// point falls in the overview.
#pragma once

#include <string>
#include <vector>

#include "director/app/window.h"
#include "director/input/input.h"
#include "director/panel/panel_text.h"
#include "director/frame/frame.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/desktop/picture.h"
#include "director/seam/world_camera.h"
#include "support/gl_window.h"
#include "support/views.h"

class Director : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { SetUp(); }
};

// Each area's tests in a suite of its own, on the same fixture.
class Desktop : public Director {};
class Exercises : public Director {};
class Frame : public Director {};
class GlOut : public Director {};
class Input : public Director {};
class Overview : public Director {};
class Panel : public Director {};
class Pipeline : public Director {};
class Routine : public Director {};
class Seam : public Director {};
class Window : public Director {};
class StateText : public Director {};
class YourCamera : public Director {};

// The default window: the panel 180 high at the top, the view and the
// overview 400 x 300 side by side below it.
constexpr int WIDTH = 800, HEIGHT = 480, PANEL = 180;
// The overview's documented start: azimuth and elevation, degrees.
constexpr float START_AZIMUTH = -60.0f, START_ELEVATION = 30.0f;

// Inverse of a rotation followed by a translation.
mat4 rigid_inverse(const mat4& m);

// A camera as the documentation gives it: eye space to world, field of view
// and aspect.
struct documented_camera {
    mat4 to_world;
    double fovy, aspect;
};
documented_camera world_camera_of(vec3 eye, vec3 centre, double fovy = 50);
vec3 eye_point(const documented_camera& c, double x, double y, double z);
vec3 eye_direction(const documented_camera& c, double x, double y, double z);

// The car's frame to the world, for the car-anchored views that lift the
// world by dz.
mat4 car_to_world(float dz);

// The overview's camera, as GL has it after set_overview_camera.
struct overview_camera {
    mat4 projection, modelview;
};
overview_camera overview_matrices();
// Window position of a world point in the overview.
vec3 in_overview(const overview_camera& o, vec3 p);
bool inside_overview(vec3 at, double margin = 2);

// Everything the overview sends, after the view has been drawn and seen.
std::vector<fb_item> overview_feedback();

// A line of the colour drawn from `from` (window) along the window direction
// towards `towards`, at least min_length pixels long.
bool ray_drawn(const std::vector<fb_item>& items, vec3 from, vec3 towards, const float* colour,
               double min_length = 5);
// The number of line ends of the colour at `radius` pixels from `centre`.
int line_ends_at_radius(const std::vector<fb_item>& items, vec3 centre, double radius, const float* colour);

// The state text read and applied, as a link gives it; false, and a
// failure with the text's error, when it cannot be read.
bool apply_text(const std::string& text);

// The view's pixels after a whole frame of the director, RGB from the bottom.
std::vector<unsigned char> view_pixels();

// The characters of text a drawing sent, one each: the director draws each
// as a quad of its glyph texture in one of the text's colours. Their boxes
// in window pixels; every character of a font spans the same rows.
struct glyph_box {
    double x0, y0, x1, y1;
};
std::vector<glyph_box> characters(const std::vector<fb_item>& items);
