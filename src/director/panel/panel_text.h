// The panel's text for the frame on screen: the calls of the camera routine
// in order, with the frame each acted in, and the eye in the world; your
// camera's code and what is wrong with it; the exercise worked on; the
// matrices when shown.
#pragma once

#include <string>
#include <vector>

#include "director/seam/seam.h"

// A line of the panel: plain text, one of the two lines of your camera's
// code, which the panel draws number by number, a row of the matrices,
// which the panel draws in a column of their own, a line of what was asked
// for (the step, the swapped order, the point followed), or a detail of
// those (the modelview so far, the trace's heading). Where the calls have
// no room, what was asked for moves to a column of its own, and then its
// details give way.
enum class line_kind { plain, code, matrix, asked, detail };
struct panel_line {
    line_kind kind;
    std::string text;
    int code_line = 0; // of a code line: 0 the projection, 1 the modelview

    bool operator==(const panel_line& o) const
    {
        return kind == o.kind && text == o.text && code_line == o.code_line;
    }
    bool operator!=(const panel_line& o) const { return !(*this == o); }
};

std::vector<panel_line> panel_text(const captured_frame& frame);
// The same as plain texts: the lines above the matrices, and the matrices'
// rows, as a textbook writes them.
std::vector<std::string> overview_text(const captured_frame& frame);
std::vector<std::string> matrix_text(const captured_frame& frame);
std::vector<std::string> texts(const std::vector<panel_line>& lines);
// A matrix entry with as many decimals as fit the room, up to three, or in
// exponent form when none do; `width` measures a text.
std::string matrix_entry(double v, int room, int (*width)(const std::string&));
