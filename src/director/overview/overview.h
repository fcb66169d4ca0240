// The overview: the scene from outside with the view's camera in it, in the
// world, in the eye's frame or after projection, on the right of the row
// below the panel.
#pragma once

#include "director/seam/seam.h"

void draw_overview();
// The right half shows the overview: not an exercise's target, nor the
// swapped turn and move.
bool overview_shown();
// Some of the volume's far edges are dashed: they are cut, or join a cut.
bool volume_joins_dashed(const captured_frame& frame);
