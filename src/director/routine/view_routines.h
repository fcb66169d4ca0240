// The views' camera routines as text: for each view of the full routine
// (src/render/viewpoint.cpp) and the reduced one (viewpoint_basic.cpp), the
// calls that view makes, in the order it makes them, the projection of the
// program's frame first. Drawn unchanged, each gives the view's own picture.
#pragma once

// The text of `view` (0 to 8) of the full or the reduced routine.
const char* view_routine_text(int view, bool reduced);
