// The director's frame, for the display, the tools and the tests: the whole
// frame into the back buffer, and the view alone.
#pragma once

#include <vector>

void draw_director_frame();
// The left of the row below the panel: the view's frame, captured.
void draw_view();
// Draws a frame into the back buffer and reads the whole window, rows from
// the bottom, RGB.
std::vector<unsigned char> frame_pixels();
