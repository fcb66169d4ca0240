// What the overview's parts share to draw on its picture: the overview's
// matrices and viewport, where a world point falls on it, and the labels
// and marks the camera's drawing gathers.
#pragma once

#include <string>

#include "director/numbers/vec.h"
#include "director/seam/seam.h"

// The overview's own matrices and viewport, to put marks and labels on its
// picture where the world's points fall.
struct overview_view {
    matrix to_clip;
    int width, height;
};

// The overview's, from the matrices in force after set_overview_camera.
overview_view current_overview();
// Pixels from the overview's bottom left; false when behind its eye.
bool on_picture(const overview_view& o, const vector3& world, double& x, double& y);

// A label kept is never left out: where it finds no room near its point it
// stands in the picture's top left corner, a leader line back to the point.
struct label {
    vector3 at;
    std::string text;
    bool kept = false;
};

struct mark {
    vector3 at;
    bool ring; // the eye's ring, or the centre's cross
};

constexpr int EYE_RING_RADIUS = 7; // pixels

// Marks and labels are drawn flat on the picture, in its pixels.
void flat_on_picture(const overview_view& o);
