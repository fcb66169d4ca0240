#include "director/seam/world_camera.h"
#include "director/numbers/gl_out.h"
#include "director/numbers/vec.h"

#include <cmath>

namespace {

const double EYE_MARGIN = 25.0;

// A point of clip space carried back, not yet divided by its w.
void homogeneous(const matrix& m, const double in[4], double out[4])
{
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

// The inverse worked out, times the matrix, is the identity to within a
// millionth.
bool inverse_holds(const matrix& m, const matrix& inverse)
{
    const matrix product = matrix_product(m, inverse);
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(product[i] - (i % 5 == 0 ? 1.0 : 0.0)) <= 1e-6)) return false;
    return true;
}

} // namespace

// The camera in world coordinates, from the matrices GL used for the scenery:
// the modelview maps the world to eye space, so its inverse carries the
// eye's origin and axes back; the inverse of projection times modelview
// carries the corners of the near plane back.
world_camera camera_in_world(const captured_frame& frame)
{
    world_camera c{};
    matrix to_world, back;
    if (!invert(frame.scenery_modelview, to_world)) return c;
    // A near plane far closer to the eye than the eye is to the origin is
    // lost in the product (two of its rows come out alike, or nearly): the
    // projection's inverse and then the modelview's, applied in turn, keep
    // it.
    const matrix to_clip = matrix_product(frame.projection, frame.scenery_modelview);
    bool in_turn = false;
    if (!invert(to_clip, back) || !inverse_holds(to_clip, back)) {
        if (!invert(frame.projection, back)) return c;
        in_turn = true;
    }
    const auto to_world_h = [&](double x, double y, double z, double h[4]) {
        const double in[4] = {x, y, z, 1.0};
        if (!in_turn) {
            homogeneous(back, in, h);
            return;
        }
        double eye_h[4];
        homogeneous(back, in, eye_h);
        homogeneous(to_world, eye_h, h);
    };
    c.eye = transform_point(to_world, {0, 0, 0});
    c.right = normalised(transform_direction(to_world, {1, 0, 0}));
    c.up = normalised(transform_direction(to_world, {0, 1, 0}));
    c.back = normalised(transform_direction(to_world, {0, 0, 1}));
    c.sight = c.back * -1.0;

    // The corners of the near and far planes, from those of the cube the
    // projection maps the volume to.
    c.perspective = frame.projection[15] == 0.0;
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    double near_sum = 0, far_sum = 0;
    for (int k = 0; k < 4; ++k) {
        double n[4], h[4];
        to_world_h(corners[k][0], corners[k][1], -1, n);
        to_world_h(corners[k][0], corners[k][1], 1, h);
        c.near_corners[k] = {n[0] / n[3], n[1] / n[3], n[2] / n[3]};
        c.far_corners[k] = {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
        // Past CLAMPED_DISTANCE, or where the divide by w leaves no point or
        // one behind the eye, the corner is drawn that far along its line.
        // A perspective's runs from the eye the way the corner lies before
        // the divide, which holds at w = 0 and turns round past it; an
        // orthographic one's from the near corner along the sight (or
        // against it, for a far plane nearer than the near one).
        const vector3 from = c.perspective ? c.eye : c.near_corners[k];
        const vector3 line = c.perspective ? vector3{h[0], h[1], h[2]} - c.eye * h[3]
                             : dot(c.far_corners[k] - from, c.sight) < 0.0 ? c.sight * -1.0
                                                                           : c.sight;
        if (!(distance(c.far_corners[k], from) <= CLAMPED_DISTANCE) || (c.perspective && !(h[3] > 0.0))) {
            c.far_corners[k] = from + normalised(line) * CLAMPED_DISTANCE;
            c.far_clamped = true;
        }
        near_sum += dot(c.near_corners[k] - c.eye, c.sight);
        far_sum += dot(c.far_corners[k] - c.eye, c.sight);
    }
    c.near_plane = near_sum / 4;
    c.far_plane = far_sum / 4;

    // The last gluLookAt: its centre is a point of the frame it set up, its
    // up argument a direction there.
    for (const camera_call& call : frame.calls) {
        if (call.kind != call_kind::look_at) continue;
        c.looked = true;
        const matrix to_world_from_look = matrix_product(to_world, call.after);
        c.centre = transform_point(to_world_from_look, from_array(call.args + 3));
        c.up_argument = normalised(transform_direction(to_world_from_look, from_array(call.args + 6)));
        c.turned = false;
        for (int i = 0; i < 16; ++i)
            if (std::fabs(call.before[i] - (i % 5 == 0 ? 1.0 : 0.0)) > 1e-6) c.turned = true;
    }
    return c;
}

matrix car_in_world(const captured_frame& frame)
{
    matrix to_world;
    if (!invert(frame.scenery_modelview, to_world)) return frame.car_modelview;
    return matrix_product(to_world, frame.car_modelview);
}

namespace {

// The smallest sphere that holds both the sphere and a ball round the point.
void grow_to_hold(region& r, const vector3& point)
{
    const vector3 out = point - r.centre;
    const double d = length(out) + EYE_MARGIN;
    if (!std::isfinite(d) || d <= r.radius) return;
    const double radius = (r.radius + d) / 2.0;
    r.centre = r.centre + out * ((radius - r.radius) / length(out));
    r.radius = radius;
}

} // namespace

// The scene's sphere, grown to hold the eye and, for an orthographic volume,
// which starts at the near plane's window rather than at the eye, that
// window's corners. It grows and moves smoothly with them, so the overview
// never jumps.
region overview_region(const captured_frame& frame)
{
    region r{SCENE_CENTRE, SCENE_RADIUS};
    if (!frame.scenery_drawn) return r;
    const world_camera c = camera_in_world(frame);
    grow_to_hold(r, c.eye);
    if (!c.perspective)
        for (const vector3& corner : c.near_corners) grow_to_hold(r, corner);
    return r;
}

// gluLookAt's up argument is drawn where it is not the up axis GL used.
bool shows_up_argument(const world_camera& c)
{
    return c.looked && dot(c.up, c.up_argument) < std::cos(PI_D / 180.0);
}
