// Picking the scene point under the pointer in the view: the view drawn as
// the frame draws it, the depth buffer read at the pixel, and the pixel's
// centre at that depth carried back through the stages to the world. The
// web page's GL cannot read its depth buffer; there the point is given in
// the state text.
#pragma once

#include "director/vec.h"

// x and y in the view's pixels from its bottom left; false where no scene
// lies under the pixel or its depth cannot be read.
bool scene_point_at(int x, int y, vector3& world);
