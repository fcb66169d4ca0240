#include "core/state.h"

// Maps the pointer to [-1, 1] across the window: left and top edges to -1,
// right and bottom edges to +1. A zero window dimension counts as one pixel.
void mouse(int x, int y)
{
    const double w = win_width > 0 ? win_width : 1;
    const double h = win_height > 0 ? win_height : 1;
    mouse_x = static_cast<float>((2.0 * x) / w - 1.0);
    mouse_y = static_cast<float>((2.0 * y) / h - 1.0);
}
