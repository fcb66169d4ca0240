#include "director/seam/world_camera.h"
#include "director/numbers/vec.h"

#include <cmath>

namespace {

const double EYE_MARGIN = 25.0;

} // namespace

// The camera in world coordinates, from the matrices GL used for the scenery:
// the modelview maps the world to eye space, so its inverse carries the
// eye's origin and axes back; the inverse of projection times modelview
// carries the corners of the near plane back.
world_camera camera_in_world(const captured_frame& frame)
{
    world_camera c{};
    matrix to_world, clip_to_world;
    if (!invert(frame.scenery_modelview, to_world) ||
        !invert(matrix_product(frame.projection, frame.scenery_modelview), clip_to_world))
        return c;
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
        c.near_corners[k] = transform_point(clip_to_world, {corners[k][0], corners[k][1], -1});
        c.far_corners[k] = transform_point(clip_to_world, {corners[k][0], corners[k][1], 1});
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
