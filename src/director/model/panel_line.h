// A line of the panel's text, as the frame derives it and the panel draws it.
#pragma once

#include <string>

// A line of the panel: plain text, one of the two lines of your camera's
// code, which the panel draws number by number, a row of the matrices,
// which the panel draws in a column of their own, a line of what was asked
// for (the step, the swapped order, the point followed), or a detail of
// those (the modelview so far, the trace's heading). Where the calls have
// no room, what was asked for moves to a column of its own, and then its
// details give way.
enum class line_kind { plain, code, matrix, asked, detail };
constexpr int TRACE_LINE = 1;
struct panel_line {
    line_kind kind;
    std::string text;
    // Of a code line: 0 the projection, 1 the modelview; of a line asked for,
    // TRACE_LINE where it is the point's trace's, else 0 (the step's, the
    // swapped order's), so that each can have a column of its own.
    int code_line = 0;

    bool operator==(const panel_line& o) const
    {
        return kind == o.kind && text == o.text && code_line == o.code_line;
    }
    bool operator!=(const panel_line& o) const { return !(*this == o); }
};
