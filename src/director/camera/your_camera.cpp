/*
 * Holds the operations on a camera_setup: reading and stepping its arguments, sending it to GL,
 * and writing it out as code. They share one numbering, the nine gluLookAt arguments first and
 * then those of the projection, whose count and meaning depend on the kind. argument_at turns an
 * index into a field, and the names, the steps and the pieces of code follow the same order.
 * Drawing and printing both take the aspect from view_aspect, so a fixed aspect reaches both.
 */
#include "director/camera/your_camera.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "core/state.h"
#include "director/numbers/decimal.h"
#include "director/seam/world_camera.h"
#include "render/scene.h"
#include "director/numbers/gl_out.h"

namespace {

const char* const LOOK_NAMES[9] = {"eye x", "eye y", "eye z", "centre x", "centre y", "centre z", "up x", "up y", "up z"};
const char* const PERSPECTIVE_NAMES[3] = {"fovy", "near", "far"};
const char* const WINDOW_NAMES[6] = {"left", "right", "bottom", "top", "near", "far"};

double* perspective_argument(camera_setup& c, int k)
{
    // The order must match PERSPECTIVE_NAMES, as window_argument's must match WINDOW_NAMES;
    // otherwise a name would stand beside another field's number. k is not checked here.
    double* a[3] = {&c.fovy, &c.near_plane, &c.far_plane};
    return a[k];
}

double* window_argument(camera_setup& c, int k)
{
    double* a[6] = {&c.left, &c.right, &c.bottom, &c.top, &c.near_plane, &c.far_plane};
    return a[k];
}

} // namespace

bool has_argument(const camera_setup& c, int i)
{
    return i >= 0 && i < argument_count(c);
}

// None for an index that is not one of the camera's arguments.
double* argument_at(camera_setup& c, int i)
{
    if (!has_argument(c, i)) return nullptr;
    if (i < 3) return &c.eye[i];
    if (i < 6) return &c.centre[i - 3];
    if (i < 9) return &c.up[i - 6];
    return c.kind == projection_kind::perspective ? perspective_argument(c, i - 9) : window_argument(c, i - 9);
}

camera_setup start_camera()
{
    // The four zeros are the window's sides, which a perspective camera does not use; as a
    // frustum, problem_of would refuse them because left equals right.
    camera_setup c{{250, 0, 100}, {0, 0, 0}, {0, 0, 1}, projection_kind::perspective, 50, 0, 0, 0, 0, 1, 500};
    return c;
}

bool same_camera(const camera_setup& a, const camera_setup& b)
{
    // Compares exactly, and also the fields the kind does not use: two perspective cameras that
    // differ only in left are not the same.
    return std::equal(a.eye, a.eye + 3, b.eye) && std::equal(a.centre, a.centre + 3, b.centre) &&
           std::equal(a.up, a.up + 3, b.up) && a.kind == b.kind && a.fovy == b.fovy && a.left == b.left &&
           a.right == b.right && a.bottom == b.bottom && a.top == b.top && a.near_plane == b.near_plane &&
           a.far_plane == b.far_plane;
}

int argument_count(const camera_setup& c)
{
    return c.kind == projection_kind::perspective ? 12 : 15;
}

const char* argument_name(const camera_setup& c, int i)
{
    if (!has_argument(c, i)) return "";
    if (i < 9) return LOOK_NAMES[i];
    return c.kind == projection_kind::perspective ? PERSPECTIVE_NAMES[i - 9] : WINDOW_NAMES[i - 9];
}

double argument(const camera_setup& c, int i)
{
    // argument_at needs a camera it may hand out a writable pointer into, so a copy stands in for
    // the const one. An index out of range gives NaN.
    camera_setup copy = c;
    const double* a = argument_at(copy, i);
    return a ? *a : std::nan("");
}

namespace {

double documented_step(const camera_setup& c, int i)
{
    if (!has_argument(c, i)) return 0.0;
    if (i < 6) return 1.0;
    if (i < 9) return 0.05;
    if (c.kind == projection_kind::perspective) {
        const double steps[3] = {1.0, 0.1, 10.0};
        return steps[i - 9];
    }
    // The window's sides: at the near plane of a frustum, a small window;
    // an orthographic one is as large as what it shows.
    if (i < 13) return c.kind == projection_kind::frustum ? 0.02 : 5.0;
    // Only near (13) and far (14) are left here.
    return i == 13 ? 0.1 : 10.0;
}

} // namespace

// A step never smaller than the sixth significant digit of the number, so
// that it always changes what the panel shows.
double argument_step(const camera_setup& c, int i)
{
    const double v = std::fabs(argument(c, i));
    // For 1234567 this is 10, so eye x moves by 10 and not by its usual 1, which six digits would
    // often hide. Zero has no logarithm, and leaves the documented step alone.
    const double digit = v > 0.0 && std::isfinite(v) ? std::pow(10.0, std::floor(std::log10(v)) - 5.0) : 0.0;
    return std::fmax(documented_step(c, i), digit);
}

double stepped_argument(const camera_setup& c, int i, double steps)
{
    const double step = argument_step(c, i);
    // The tolerance below absorbs division error: 0.3 / 0.1 comes out just under 3, and without it
    // a step up would floor to 2 and end at 0.3 again.
    const double k = round_as_shown(argument(c, i)) / step, whole = std::round(k);
    // Off a multiple of the step, the first step goes to the next multiple.
    const double from = std::fabs(k - whole) < 1e-6 ? whole : steps > 0 ? std::floor(k) : std::ceil(k);
    // With a step of 1, 250.4 goes up to 251 (floor 250, plus 1) and down to 250 (ceil 251, minus
    // 1). Rounding keeps the stored number equal to the shown one.
    return round_as_shown((from + steps) * step);
}

namespace {

// Zero or less means no fixed aspect, and view_aspect falls back to the window's.
double fixed_aspect = 0.0;

} // namespace

void fix_view_aspect(double aspect)
{
    fixed_aspect = aspect;
}

double view_aspect()
{
    if (fixed_aspect > 0.0) return fixed_aspect;
    return window_aspect();
}

void draw_from_camera(const camera_setup& c, const matrix* car)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    switch (c.kind) {
    case projection_kind::perspective:
        send_perspective(c.fovy, view_aspect(), c.near_plane, c.far_plane);
        break;
    case projection_kind::frustum:
        send_frustum(c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane);
        break;
    case projection_kind::ortho:
        send_ortho(c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane);
        break;
    }
    glMatrixMode(GL_MODELVIEW);
    // gluLookAt multiplies the current matrix, so it must start from the identity.
    glLoadIdentity();
    send_look_at(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1], c.up[2]);
    if (!car) {
        draw_world_anchored();
        return;
    }
    // The scenery is drawn while the modelview holds the camera alone; the car's matrix comes
    // after it, or it would move the scenery too. The car is drawn only if send_matrix returns
    // true.
    draw_scenery();
    if (send_matrix(car->data())) draw_car();
}

double round_as_shown(double v)
{
    double shown = 0.0;
    // 250.1234567 becomes 250.123. If the text cannot be read back, the number is kept as it was.
    return read_decimal(shown_number(v).c_str(), shown) ? shown : v;
}

std::string shown_number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// Two lines, projection then modelview. Each piece carries the index of the argument it shows, or
// -1 for fixed text; the aspect gets -1 as well, since it is not one of the camera's arguments.
std::vector<std::vector<code_piece>> camera_code(const camera_setup& c)
{
    std::vector<code_piece> projection{{"glMatrixMode(GL_PROJECTION); glLoadIdentity(); ", -1}};
    const auto numbers = [&](std::vector<code_piece>& line, int from, int to) {
        // Takes the arguments from "from" up to but not including "to", with no comma after the
        // last.
        for (int i = from; i < to; ++i) {
            line.push_back({shown_number(argument(c, i)), i});
            line.push_back({i + 1 < to ? ", " : "", -1});
        }
    };
    switch (c.kind) {
    case projection_kind::perspective:
        projection.push_back({"gluPerspective(", -1});
        projection.push_back({shown_number(c.fovy), 9});
        projection.push_back({", " + shown_number(view_aspect()) + ", ", -1});
        numbers(projection, 10, 12);
        break;
    case projection_kind::frustum:
    case projection_kind::ortho:
        projection.push_back({c.kind == projection_kind::frustum ? "glFrustum(" : "glOrtho(", -1});
        numbers(projection, 9, 15);
        break;
    }
    projection.push_back({");", -1});
    std::vector<code_piece> modelview{{"glMatrixMode(GL_MODELVIEW); glLoadIdentity(); gluLookAt(", -1}};
    // Groups 0, 1 and 2 are arguments 0 to 2, 3 to 5 and 6 to 8: eye, centre and up.
    for (int group = 0; group < 3; ++group) {
        numbers(modelview, group * 3, group * 3 + 3);
        modelview.push_back({group < 2 ? ",  " : ");", -1});
    }
    return {projection, modelview};
}

std::string code_line(const std::vector<code_piece>& pieces)
{
    std::string line;
    for (const code_piece& piece : pieces) line += piece.text;
    return line;
}
