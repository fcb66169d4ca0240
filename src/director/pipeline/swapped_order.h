// The car-anchored views (3 to 6) with their glRotatef and glTranslatef
// swapped, drawn in the right half beside the view, which makes them in the
// right order, and the difference explained.
#pragma once

#include <string>
#include <vector>

// Whether the right half shows it: asked for, and a car-anchored view on.
bool swapped_order_shown();
void draw_swapped_order();
// The panel's lines about it.
std::vector<std::string> swapped_order_text();
