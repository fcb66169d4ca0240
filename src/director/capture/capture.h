// The view's camera routine run through the seam, and the GL state the
// program's own frame expects around it.
#pragma once

#include "director/seam/seam.h"

// The camera routine on the left: the full one, or the reduced one of
// viewpoint_drive_basic, as the model chooses.
void set_viewpoint_full();
void set_viewpoint_basic();

// The view's camera routine (or your camera) run through the seam: drawn
// into the view with `draw`, else only recorded, which is how input learns
// the view's camera without drawing; drawn into the row's left half, or
// from the pixel column `left`.
captured_frame capture_view(bool draw, int left = 0);
// The same drawn into the viewport given, which keeps the view's shape.
captured_frame capture_view_into(bool draw, int x, int y, int width, int height);

// The GL state the program's own frame expects: depth test, its clear colour
// and its fog, as its keys left them.
void restore_program_gl_state();
