#include "director/model/camera_edits.h"

#include <cmath>

#include "director/camera/single_precision.h"
#include "director/model/model.h"
#include "director/numbers/vec.h"
#include "director/seam/world_camera.h"

namespace {

// What GL's single precision leaves of a zero, once the matrices it hands
// back are inverted and multiplied: a ten-thousandth is far under a pixel of
// the scene, and of its unit directions, so a camera taken from the view
// has it as 0.
double without_residue(double v)
{
    return std::fabs(v) < 1e-4 ? 0.0 : v;
}

// What GL's single precision leaves of a round number, made round again:
// the scene is measured in units, and a ten-thousandth is below its pixels.
double round_taken(double v)
{
    return round_as_shown(std::round(without_residue(v) * 1e4) / 1e4 + 0.0); // + 0 makes -0 0
}

void changed()
{
    model.yours.on = true;
    model.routine.on = false;
    if (problem_of(model.yours.camera).message.empty()) model.yours.drawn = model.yours.camera;
}

unsigned projection_change_count = 0;

} // namespace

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
        c.up[i] = round_as_shown(without_residue(up[i]));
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
