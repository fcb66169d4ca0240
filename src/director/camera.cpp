#include <cmath>

#include "director/director.h"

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
    const double origin[3] = {0, 0, 0}, minus_z[3] = {0, 0, -1}, plus_y[3] = {0, 1, 0};
    transform_point(to_world, origin, c.eye);
    transform_direction(to_world, minus_z, c.sight);
    transform_direction(to_world, plus_y, c.up);

    // The near plane's distance, from the perspective matrix.
    const double near_plane = frame.projection[14] / (frame.projection[10] - 1.0);
    const double corners[4][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}};
    for (int k = 0; k < 4; ++k) {
        transform_point(clip_to_world, corners[k], c.near_corners[k]);
        for (int i = 0; i < 3; ++i)
            c.cut_corners[k][i] = c.eye[i] + (c.near_corners[k][i] - c.eye[i]) * (VOLUME_DEPTH / near_plane);
    }
    return c;
}
