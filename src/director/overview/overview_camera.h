// The overview's camera: from outside what it shows, fitted round it, and
// turned and zoomed as the model says.
#pragma once

#include "director/numbers/vec.h"

// The eye's frame stood upright for the overview's camera, which turns
// about +z: eye x stays, eye y is up, and the line of sight, eye -z, runs
// away from the overview's start.
inline const matrix EYE_UPRIGHT = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};

// The overview's camera, fitted round what it shows and turned and zoomed as
// the model says.
void set_overview_camera();
// The overview's scale at the middle of what it shows: pixels a world unit.
double overview_scale();
