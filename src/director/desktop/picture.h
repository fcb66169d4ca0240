// Saving the window's picture.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// A PNG image of an RGB picture whose rows run from the bottom, written to
// an open file; false with the reason in `error` when it cannot be written.
bool write_png(std::FILE* file, int w, int h, const std::vector<unsigned char>& rgb, std::string& error);
