// The car-anchored views (3 to 6) with their glRotatef and glTranslatef
// swapped: the picture that order makes, at half size in the top left of
// the right half, beside the view, which makes them in the right order;
// where that order puts the eye, for the overview to show; and the
// difference explained.
#pragma once

#include <string>
#include <vector>

#include "director/seam/seam.h"

// Whether turn and move can be swapped: in a car-anchored view, or in your
// routine where a turn comes straight before a move.
bool swapped_order_applies();
// Whether it is shown: asked for, where it applies.
bool swapped_order_shown();
// Where its picture goes, in window pixels from the bottom left.
struct inset_box {
    int x, y, width, height;
};
inset_box swapped_inset();
void draw_swapped_order();
// The eye as the swapped order places it, and its line of sight, in the
// world, or in the frame's own eye coordinates; false where it cannot say.
bool swapped_eye(const captured_frame& frame, bool eye_frame, vector3& eye, vector3& sight);
// The panel's lines about it.
std::vector<std::string> swapped_order_text();
