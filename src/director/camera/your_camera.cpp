#include "director/camera/your_camera.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "core/state.h"
#include "director/numbers/decimal.h"
#include "director/model/model.h"
#include "director/camera/single_precision.h"
#include "director/seam/world_camera.h"
#include "render/scene.h"

namespace {

const double PI_D = 3.14159265358979323846;
const char* const LOOK_NAMES[9] = {"eye x", "eye y", "eye z", "centre x", "centre y", "centre z", "up x", "up y", "up z"};
const char* const PERSPECTIVE_NAMES[3] = {"fovy", "near", "far"};
const char* const WINDOW_NAMES[6] = {"left", "right", "bottom", "top", "near", "far"};

double* perspective_argument(camera_setup& c, int k)
{
    double* a[3] = {&c.fovy, &c.near_plane, &c.far_plane};
    return a[k];
}

double* window_argument(camera_setup& c, int k)
{
    double* a[6] = {&c.left, &c.right, &c.bottom, &c.top, &c.near_plane, &c.far_plane};
    return a[k];
}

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

// What GL's single precision leaves of a round number, made round again:
// the scene is measured in units, and a ten-thousandth is below its pixels.
double round_taken(double v)
{
    return round_as_shown(std::round(tidy(v) * 1e4) / 1e4 + 0.0); // + 0 makes -0 0
}

unsigned projection_change_count = 0;

void changed()
{
    model.yours.on = true;
    if (problem_of(model.yours.camera).message.empty()) model.yours.drawn = model.yours.camera;
}


} // namespace

camera_setup start_camera()
{
    camera_setup c{{250, 0, 100}, {0, 0, 0}, {0, 0, 1}, projection_kind::perspective, 50, 0, 0, 0, 0, 1, 500};
    return c;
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
    return i == 13 ? 0.1 : 10.0;
}

} // namespace

// A step never smaller than the sixth significant digit of the number, so
// that it always changes what the panel shows.
double argument_step(const camera_setup& c, int i)
{
    const double v = std::fabs(argument(c, i));
    const double digit = v > 0.0 && std::isfinite(v) ? std::pow(10.0, std::floor(std::log10(v)) - 5.0) : 0.0;
    return std::fmax(documented_step(c, i), digit);
}

double stepped_argument(const camera_setup& c, int i, double steps)
{
    const double step = argument_step(c, i);
    const double k = round_as_shown(argument(c, i)) / step, whole = std::round(k);
    // Off a multiple of the step, the first step goes to the next multiple.
    const double from = std::fabs(k - whole) < 1e-6 ? whole : steps > 0 ? std::floor(k) : std::ceil(k);
    return round_as_shown((from + steps) * step);
}

camera_problem problem_of(const camera_setup& c, int selected)
{
    camera_problem p;
    const auto fault = [&](const char* message, std::initializer_list<int> arguments) {
        p.message = std::string("Cannot make a camera: ") + message;
        p.argument = *arguments.begin();
        for (int a : arguments)
            if (a == selected) p.argument = a;
    };
    for (int i = 0; i < argument_count(c); ++i) {
        if (!std::isfinite(argument(c, i))) {
            p.message = std::string("Cannot make a camera: ") + argument_name(c, i) + " is not a finite number.";
            p.argument = i;
            return p;
        }
    }
    const vector3 sight = from_array(c.centre) - from_array(c.eye), up = from_array(c.up);
    const vector3 across = cross(sight, up);
    const bool perspective = c.kind == projection_kind::perspective;
    const int near_index = perspective ? 10 : 13, far_index = near_index + 1;
    if (length(sight) == 0.0) {
        fault("eye and centre are the same point, so gluLookAt has no line of sight.", {3, 4, 5, 0, 1, 2});
    } else if (length(across) <= 1e-9 * length(sight) * length(up)) {
        fault("up is parallel to the line of sight, so gluLookAt cannot tell which way is up.", {6, 7, 8});
    } else if (perspective && !(c.fovy > 0.0 && c.fovy < 180.0)) {
        fault("fovy must lie between 0 and 180 degrees, where the tangent of its half is finite and positive.", {9});
    } else if (!perspective && c.left == c.right) {
        fault("left equals right, so the near-plane window has no width.", {9, 10});
    } else if (!perspective && c.bottom == c.top) {
        fault("bottom equals top, so the near-plane window has no height.", {11, 12});
    } else if (c.kind != projection_kind::ortho && !(c.near_plane > 0.0)) {
        fault("near must be greater than 0: a perspective projection divides by the distance from the eye.",
              {near_index});
    } else if (c.kind != projection_kind::ortho && !(c.far_plane > c.near_plane)) {
        fault("far must be greater than near, or the volume has no depth.", {far_index, near_index});
    } else if (c.kind == projection_kind::ortho && c.far_plane == c.near_plane) {
        fault("near equals far, so the volume has no depth.", {far_index, near_index});
    } else {
        p = single_precision_problem(c, view_aspect());
    }
    return p;
}

void set_argument(int i, double value)
{
    if (!has_argument(model.yours.camera, i)) return;
    model.yours.selected = i;
    *argument_at(model.yours.camera, i) = value;
    changed();
}

void set_your_camera(const camera_setup& c)
{
    if (c.kind != model.yours.camera.kind) ++projection_change_count;
    model.yours.camera = c;
    if (model.yours.selected >= argument_count(c)) model.yours.selected = 0;
    changed();
}

unsigned projection_changes()
{
    return projection_change_count;
}

void take_camera(const captured_frame& frame, int from_view)
{
    if (!frame.scenery_drawn) return;
    const world_camera w = camera_in_world(frame);
    camera_setup c = model.yours.camera;
    double distance = 100.0;
    for (const camera_call& call : frame.calls)
        if (call.kind == call_kind::look_at) distance = length(from_array(call.args + 3) - from_array(call.args));
    const vector3 centre = w.eye + w.sight * distance;
    const double eye[3] = {w.eye.x, w.eye.y, w.eye.z}, up[3] = {w.up.x, w.up.y, w.up.z},
                 at[3] = {centre.x, centre.y, centre.z};
    for (int i = 0; i < 3; ++i) {
        c.eye[i] = round_taken(eye[i]);
        c.up[i] = round_as_shown(tidy(up[i]));
        c.centre[i] = round_taken(at[i]);
    }
    c.kind = projection_kind::perspective;
    if (frame.perspective_set) {
        c.fovy = round_as_shown(frame.perspective[0]);
        c.near_plane = round_as_shown(frame.perspective[2]);
        c.far_plane = round_as_shown(frame.perspective[3]);
    }
    model.yours.car_view = from_view;
    set_your_camera(c);
}

void set_projection_kind(projection_kind kind)
{
    camera_setup c = model.yours.camera;
    if (c.kind == kind) return;
    // A window or a field of view that the arguments cannot give (near 0,
    // say) leaves the old numbers, so that nothing undefined is made.
    const double half_height = c.near_plane * std::tan(c.fovy * PI_D / 360.0);
    if (c.kind == projection_kind::perspective && half_height > 0.0 && std::isfinite(half_height * view_aspect())) {
        c.top = round_as_shown(half_height);
        c.bottom = -c.top;
        c.right = round_as_shown(half_height * view_aspect());
        c.left = -c.right;
    }
    // A symmetric field of view as high as the window; one that is off
    // centre cannot be kept.
    const double fovy = 2.0 * std::atan((c.top - c.bottom) / 2.0 / c.near_plane) * 180.0 / PI_D;
    if (kind == projection_kind::perspective && fovy > 0.0 && fovy < 180.0) c.fovy = round_as_shown(fovy);
    c.kind = kind;
    set_your_camera(c);
}

void switch_projection()
{
    const projection_kind next[3] = {projection_kind::frustum, projection_kind::ortho, projection_kind::perspective};
    set_projection_kind(next[static_cast<int>(model.yours.camera.kind)]);
}

double view_aspect()
{
    const float w = static_cast<float>(win_width > 0 ? win_width : 1);
    const float h = static_cast<float>(win_height > 0 ? win_height : 1);
    return w / h;
}

void draw_from_camera(const camera_setup& c, const matrix* car)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    switch (c.kind) {
    case projection_kind::perspective:
        gluPerspective(c.fovy, view_aspect(), c.near_plane, c.far_plane);
        break;
    case projection_kind::frustum:
        glFrustum(c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane);
        break;
    case projection_kind::ortho:
        glOrtho(c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane);
        break;
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1], c.up[2]);
    if (!car) {
        draw_world_anchored();
        return;
    }
    draw_scenery();
    glMultMatrixd(car->data());
    draw_car();
}

double round_as_shown(double v)
{
    double shown = 0.0;
    return read_decimal(shown_number(v).c_str(), shown) ? shown : v;
}

std::string shown_number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

std::vector<std::vector<code_piece>> camera_code(const camera_setup& c)
{
    std::vector<code_piece> projection{{"glMatrixMode(GL_PROJECTION); glLoadIdentity(); ", -1}};
    const auto numbers = [&](std::vector<code_piece>& line, int from, int to) {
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
