// The point followed, marked: in the view where it lands, or by an arrow at
// the edge it lies beyond; in the overview with the line from the eye
// through it, in whichever space the overview shows.
#pragma once

#include "director/seam/seam.h"

constexpr float POINT_COLOUR[3] = {0.9f, 0.0f, 0.45f};

// Into the view's viewport, over the picture.
void draw_point_in_view(const captured_frame& frame, const vector3& world);
// Under the overview's camera, in the space it shows.
void draw_point_in_overview(const captured_frame& frame, const vector3& world);
