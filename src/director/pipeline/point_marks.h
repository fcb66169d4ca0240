// The point followed, marked: in the view by a cross where it lands, a ring
// where it would land but the near or the far plane cuts it, an arrow at
// the edge it lies beyond, or words where it has no place in the picture;
// in the overview with the line from the eye through it, in whichever space
// the overview shows.
#pragma once

#include "director/pipeline/point_trace.h"
#include "director/seam/seam.h"

constexpr float POINT_COLOUR[3] = {0.9f, 0.0f, 0.45f};

enum class view_mark { lands, cut, off_the_side, behind, eye_plane };
// The view's mark of the point traced in viewport v, and the clip
// coordinates it goes by: the trace's, or, where they or the arrow's way in
// pixels overflow, the same point's scaled down (`scaled`), which keep its
// place and its side.
struct marked_point {
    view_mark mark;
    double clip[4];
    bool scaled;
};
marked_point view_mark_of(const captured_frame& frame, const vector3& world, const point_stages& p,
                          const viewport_box& v);

// Into the view's viewport, over the picture.
void draw_point_in_view(const captured_frame& frame, const vector3& world);
// Under the overview's camera, in the space it shows.
void draw_point_in_overview(const captured_frame& frame, const vector3& world);
