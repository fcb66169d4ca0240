// How near your camera's shot is to an exercise's target, from where the
// two cameras put the scene's own points: the houses' corners and the ends
// of their ridges, points round the road's two rims, the corners of the box
// round the car, and points over all their surfaces. Each camera's matrices are worked out in double from
// its arguments, with the view's aspect, as gluLookAt and the projection
// define them; no pixel is read, so the score is the same on every GL, at
// every window size, with or without fog.
#pragma once

#include <vector>

#include "director/numbers/vec.h"
#include "director/camera/your_camera.h"

// Where a camera, as world to clip coordinates `m`, puts a point: in view
// heights across and up from the picture's centre, and whether it is in
// the volume's depth (in front of the eye, between near and far) and inside
// the picture.
struct placed {
    double x, y;
    bool in_depth, in_picture;
};
placed place(const matrix& m, const vector3& p, double aspect);

// The scene's points in the world, the car's box from its frame `car`.
std::vector<vector3> scene_points(const matrix& car);

// Points over every surface of the scene, one for each SAMPLE_SPACING square
// of it: the grass and the road, each house's walls, roofs and gables, and
// the faces of the box round the car (from its frame `car`). A plane that
// cuts through a surface leaves some of them in the volume and the rest
// outside, so that the score sees where it cuts, not only which corners it
// takes away.
constexpr double SAMPLE_SPACING = 2.0;
std::vector<vector3> surface_points(const matrix& car);

// The car's frame in the world as the views that anchor the world draw it:
// at its pose, turned by its direction.
matrix car_at_pose(double x, double y, double z, double direction);

// The projection and modelview matrices of a camera, column-major.
matrix projection_matrix(const camera_setup& c, double aspect);
matrix look_at_matrix(const camera_setup& c);

// A point's distance, in view heights, from where the target puts it to
// where your camera does; a point in sight of one camera but behind the
// other's eye or beyond its near or far plane is wholly wrong.
constexpr double EXACT_SHIFT = 0.01; // up to this it counts in full
constexpr double HALF_SHIFT = 0.02;  // at this it counts half

// The share of a point a shift earns: 1 up to EXACT_SHIFT, then falling,
// half at HALF_SHIFT, a twentieth at 5 per cent.
double shift_credit(double shift);

// From 0 to 1: the mean credit over the points in sight of either camera.
// A camera whose kind of projection differs (parallel against perspective)
// scores 0, as does a pair that shows none of the scene.
double shot_score(const camera_setup& yours, const matrix& your_car, const camera_setup& target,
                  const matrix& target_car, double aspect);
