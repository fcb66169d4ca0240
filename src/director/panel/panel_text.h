// The panel's text for the frame on screen: the calls of the camera routine
// in order, with the frame each acted in, and the eye in the world; your
// camera's code and what is wrong with it; the exercise worked on; the
// matrices when shown.
#pragma once

#include <string>
#include <vector>

#include "director/model/panel_line.h"
#include "director/seam/seam.h"

std::vector<panel_line> panel_text(const captured_frame& frame);
// The same as plain texts: the lines above the matrices, and the matrices'
// rows, as a textbook writes them.
std::vector<std::string> overview_text(const captured_frame& frame);
std::vector<std::string> matrix_text(const captured_frame& frame);
std::vector<std::string> texts(const std::vector<panel_line>& lines);
// A matrix entry with as many decimals as fit the room, up to three, or in
// exponent form when none do; `width` measures a text.
std::string matrix_entry(double v, int room, int (*width)(const std::string&));
