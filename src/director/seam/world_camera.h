// The captured camera in world coordinates, worked out from the matrices GL
// used, and the region of the world the overview keeps in sight.
#pragma once

#include "director/seam/seam.h"
#include "director/numbers/vec.h"

struct world_camera {
    vector3 eye, sight, right, up, back; // unit axes as GL used them
    bool perspective;                    // or orthographic
    double near_plane, far_plane;        // distances along the line of sight
    // The corners of the near and far planes: bottom left, bottom right, top
    // right, top left.
    vector3 near_corners[4], far_corners[4];
    // Single precision puts the far plane at or past infinity, or farther
    // than the overview draws: its corners stand clamped along their lines.
    bool far_clamped;
    bool looked;          // gluLookAt was called
    vector3 centre;       // its centre, in the world
    vector3 up_argument;  // its up argument, as a world direction
    bool turned;          // a turn came before gluLookAt
};
world_camera camera_in_world(const captured_frame& frame);
// The up argument differs from the up axis by a degree or more.
bool shows_up_argument(const world_camera& c);
// Where the car stands in the world: its own frame, carried back from eye
// coordinates by the scenery's modelview.
matrix car_in_world(const captured_frame& frame);

// A sphere that holds the whole scene: the grass, the road and the houses.
constexpr vector3 SCENE_CENTRE = {0.0, 25.0, 0.0};
constexpr double SCENE_RADIUS = 145.0;
// The region the overview keeps in sight: the scene's sphere, grown just
// enough to hold the eye too.
struct region {
    vector3 centre;
    double radius;
};
region overview_region(const captured_frame& frame);
