// The immediate layer's drawing for the desktop tests (array_draw.cpp), and
// what it has been handed: the points of every draw, counted.
#pragma once

#include <cstddef>

extern std::size_t points_drawn;
