// Lines drawn on a wide pale halo, so that they read on the dark road as on
// the grass: the overview's lines and marks, the steps' axes, the point's
// marks.
#pragma once

#include <functional>

#include "director/model/palette.h"

// Calls `draw` twice: first for the halo, at twice `width`, then for the
// lines themselves at `width`; `draw` colours what it sends with
// on_halo(halo, its colour). The line width is 1 again after.
void draw_on_halo(float width, const std::function<void(bool halo)>& draw);

inline const float* on_halo(bool halo, const float* colour)
{
    return halo ? HALO_COLOUR : colour;
}
