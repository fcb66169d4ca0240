// Picking the scene point under the pointer: the view, or the overview's
// scene alone, drawn as the frame draws it, the depth read at the pixel, and
// the pixel's centre at that depth carried back through the stages to the
// world.
#pragma once

#include "director/numbers/vec.h"

// x and y in the view's pixels from its bottom left; false where no scene
// lies under the pixel or its depth cannot be read.
bool scene_point_at(int x, int y, vector3& world);
// x and y in the overview's pixels from its bottom left, in whichever space
// it shows (the world, the eye's frame, after projection); the point given
// in world coordinates.
bool overview_point_at(int x, int y, vector3& world);
