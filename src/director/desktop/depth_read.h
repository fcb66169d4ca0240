// The depth of a window pixel, as a drawing leaves it: on the desktop read
// from the depth buffer; the browser's GL cannot read its depth buffer, so
// the web build draws the depths as colours and reads those.
#pragma once

#include <functional>

// Draws with `draw`, then gives the depth at the pixel (x, y from the
// window's bottom left); false where nothing was drawn there (the depth the
// clear leaves) or it cannot be read.
bool depth_under(int x, int y, const std::function<void()>& draw, float& depth);
