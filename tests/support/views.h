// What the camera tests look for in a frame: world points that must appear
// at window positions worked out from the documented camera.
#pragma once

#include <vector>

#include "support/camera_math.h"
#include "support/gl_window.h"

// Corners and ridge ends of the eight houses, in world coordinates.
std::vector<vec3> house_points();

// Centres of the car's four wheel discs and of its rear cap, in the car's
// own frame.
std::vector<vec3> car_points();

// Puts the car at a track angle as a tick of the simulation does, with a bump.
void place_car(float direction, float bump = 0.0f);

// The car's pose as the world-anchored views place it: translated to its
// position, turned clockwise by its track angle.
mat4 car_pose(float x, float y, float z, float direction);

// The world's pose as the car-anchored views place it: turned back by the
// car's track angle about +z after moving the car's position to the origin
// and lifting the world by dz.
mat4 world_in_car_frame(float x, float y, float dz, float direction);

// Every point whose expected window position (through projection and
// modelview) lies well inside the window is a drawn vertex of one of the
// colours; returns how many points were checked.
int expect_drawn(const std::vector<fb_polygon>& polygons, const mat4& projection, const mat4& modelview,
                 const std::vector<vec3>& points, const std::vector<const float*>& colours,
                 double tolerance = 0.05);
