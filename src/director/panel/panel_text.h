// The panel's text for the frame on screen: the calls of the camera routine
// in order, with the frame each acted in, and the eye in the world; your
// camera's code and what is wrong with it; the exercise worked on; the
// matrices when shown; and, with the numbers to check by hand, that GL
// computes in single precision.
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
// A cell of the matrices: six significant digits, as GL's single precision
// holds about seven.
std::string matrix_cell(double v);
constexpr const char* MODELVIEW_TITLE = "Modelview, world to eye (as the scenery is drawn):";
constexpr const char* PROJECTION_TITLE = "Projection:";
// Said wherever the panel gives numbers to check by hand: the matrices, the
// step and the point's trace.
constexpr const char* SINGLE_PRECISION_NOTE =
    "GL computes in single precision, about seven digits: a hand check may differ in the sixth.";
