#include <algorithm>
#include <cmath>

#include "director/director.h"

namespace {

const double EYE_MARGIN = 25.0;

double length(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

void normalise(double v[3])
{
    const double l = length(v);
    if (l > 0.0)
        for (int i = 0; i < 3; ++i) v[i] /= l;
}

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
    const double origin[3] = {0, 0, 0}, axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    transform_point(to_world, origin, c.eye);
    transform_direction(to_world, axes[0], c.right);
    transform_direction(to_world, axes[1], c.up);
    transform_direction(to_world, axes[2], c.back);
    for (double* axis : {c.right, c.up, c.back}) normalise(axis);
    for (int i = 0; i < 3; ++i) c.sight[i] = -c.back[i];

    // The corners of the near and far planes, from those of the cube the
    // projection maps the volume to.
    const matrix& p = frame.projection;
    c.perspective = p[15] == 0.0;
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        const double near_corner[3] = {corners[k][0], corners[k][1], -1}, far_corner[3] = {corners[k][0], corners[k][1], 1};
        transform_point(clip_to_world, near_corner, c.near_corners[k]);
        transform_point(clip_to_world, far_corner, c.far_corners[k]);
    }
    const auto depth = [&](const double* at) {
        return (at[0] - c.eye[0]) * c.sight[0] + (at[1] - c.eye[1]) * c.sight[1] + (at[2] - c.eye[2]) * c.sight[2];
    };
    double near_sum = 0, far_sum = 0;
    for (int k = 0; k < 4; ++k) {
        near_sum += depth(c.near_corners[k]);
        far_sum += depth(c.far_corners[k]);
    }
    c.near_plane = near_sum / 4;
    c.far_plane = far_sum / 4;

    // The last gluLookAt: its centre is a point of the frame it set up, its
    // up argument a direction there.
    for (const camera_call& call : frame.calls) {
        if (call.kind != call_kind::look_at) continue;
        c.looked = true;
        const matrix to_world_from_look = matrix_product(to_world, call.after);
        transform_point(to_world_from_look, call.args + 3, c.centre);
        transform_direction(to_world_from_look, call.args + 6, c.up_argument);
        normalise(c.up_argument);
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

// The smallest sphere that holds both the scene's sphere and the eye. It
// grows and moves smoothly with the eye, so the overview never jumps.
region overview_region(const captured_frame& frame)
{
    region r{{SCENE_CENTRE[0], SCENE_CENTRE[1], SCENE_CENTRE[2]}, SCENE_RADIUS};
    if (!frame.scenery_drawn) return r;
    const world_camera c = camera_in_world(frame);
    const double out[3] = {c.eye[0] - SCENE_CENTRE[0], c.eye[1] - SCENE_CENTRE[1], c.eye[2] - SCENE_CENTRE[2]};
    // The eye counts as a small ball, so that it never sits on the edge.
    const double d = length(out) + EYE_MARGIN;
    if (!std::isfinite(d) || d <= SCENE_RADIUS) return r;
    r.radius = (SCENE_RADIUS + d) / 2.0;
    for (int i = 0; i < 3; ++i) r.centre[i] = SCENE_CENTRE[i] + out[i] / length(out) * (r.radius - SCENE_RADIUS);
    return r;
}
