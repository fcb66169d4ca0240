// The pixels where two pictures of the scene disagree: each pixel is put in
// the class of the scene's colour nearest to it (background, grass, road,
// walls, roofs, the car's body, axles and wheels). Exercise mode marks them
// on the target when asked; the score does not read pixels.
#pragma once

#include <vector>

// Two pictures, RGB and the same size: true for every pixel whose class
// differs.
std::vector<bool> picture_difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

// The pixels that disagree as an RGBA picture of width x height, rows from
// the bottom: magenta, a little see-through, where they do; clear elsewhere.
std::vector<unsigned char> difference_picture(const std::vector<bool>& difference, int width, int height);
