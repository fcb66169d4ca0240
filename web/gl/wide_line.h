// Lines wider than a pixel, which WebGL does not draw (its lines are one
// pixel wide, whatever is asked): each segment drawn as the parallelogram a
// desktop GL's wide lines cover, `width` pixels across along y for a segment
// that runs more across the window than up it, along x for one that runs
// more up, its ends square to that axis, at the depth of the segment.
#pragma once

#include "gl/clip.h"
#include "gl/matrix_stack.h"

namespace wide_line {

// The directions, in eye coordinates, that move a point under `projection`
// across and up the window by a pixel for each unit of its w, in a viewport
// of w x h pixels; false where the projection cannot be undone.
struct pixel_steps {
    clip::vertex across, up;
    double half_w, half_h; // pixels from the viewport's centre to its edges
};
bool steps_for(const matrix_stack::matrix& projection, int w, int h, pixel_steps& steps);

// The segment from a to b, in eye coordinates (w and colour kept), as two
// triangles: six vertices into out.
void widen(const clip::vertex& a, const clip::vertex& b, const matrix_stack::matrix& projection,
           const pixel_steps& steps, float width, clip::vertex out[6]);

} // namespace wide_line
