// What a pixel of the overview shows, for picking a point there.
#pragma once

#include "director/numbers/vec.h"
#include "director/seam/seam.h"

// The overview's scene alone in its picture, under its camera, with depth:
// for reading what one of its pixels shows. Gives the overview's projection
// times modelview, which carried the shown space there.
matrix draw_overview_scene(const captured_frame& frame);
// A point of the space the overview shows (the world, the eye's frame, or
// after projection) back in the world, through the view's own matrices.
bool overview_space_to_world(const captured_frame& frame, const vector3& shown, vector3& world);
