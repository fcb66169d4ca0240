// What the frame-rate benchmarks share: timing a number of frames, the median
// of rounds, and resizing the window and waiting until it has its size.
#pragma once

#include <vector>

double seconds_for(int frames, void (*frame)());
double median(std::vector<double> v);
void resize_window(int w, int h, void (*reshape)(int, int));
