// The parts of the director's frame, for the display, the tools and the
// tests: the whole frame into the back buffer, and each part alone.
#pragma once

#include <vector>

// The camera routine on the left: the full one, or the reduced one of
// viewpoint_drive_basic, as the model chooses.
void set_viewpoint_full();
void set_viewpoint_basic();

void draw_director_frame();
// The right half shows the overview: not an exercise's target, nor the
// swapped turn and move.
bool overview_shown();
void draw_view();
void set_overview_camera();
void draw_overview();
void draw_panel();
// The GL state the program's own frame expects: depth test, its clear colour
// and its fog, as its keys left them.
void restore_program_gl_state();
// Draws a frame into the back buffer and reads the whole window, rows from
// the bottom, RGB.
std::vector<unsigned char> frame_pixels();
