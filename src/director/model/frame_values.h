// What each frame derives from the model and the programs' globals, brought
// up to date once, after the view is captured and before anything else is
// drawn. Drawing reads these, and so does input (the panel's number boxes);
// neither writes them, but for where the overview's labels went, which the
// overview notes as it draws them (they keep clear of the lines it draws).
#pragma once

#include <string>
#include <vector>

#include "director/model/palette.h"
#include "director/model/panel_line.h"
#include "director/seam/seam.h"

// Where the panel draws a number of your camera's code, in window pixels
// from the top left, as GLUT reports the pointer.
struct number_box {
    int x0, y0, x1, y1, argument;
};

// A piece of the panel's text where it is drawn, in the panel's pixels from
// its bottom left; a number of your camera's code may be selected (blue and
// underlined) or at fault (red and underlined).
enum class run_look { plain, selected, fault };
struct text_run {
    int x, y, width;
    std::string text;
    run_look look;
};

// A label of the overview as it was drawn, or the words of the view's mark
// of the point followed, its ground in window pixels from the bottom left; a
// leader line joins it to its point when it stands off.
struct placed_label {
    std::string text;
    int x0, y0, x1, y1;
    bool leader;
};

// How the panel is arranged for the frame: in columns side by side, each
// holding some of its parts one below the other (the calls and your camera's
// code; what was asked for: the step and the swapped order, and the trace
// of the point followed; the matrices; the legend), and across its foot the message the program
// last said. Every part is shown whole or not at all: what has no room is
// named in a line above the message, or in a column at the right, with its
// key. The parts give way in
// order, each set tried in the readable fonts and then the smallest: none,
// the legend; the matrices with or without it; the details of the step and
// the trace; the trace; all but the calls.
enum class asked_place { with_calls, aside, aside_brief, none };
enum class panel_part { calls, asked, matrices, legend, trace };
constexpr int PANEL_PARTS = 5;
// Where a part is: its column, in pixels from the panel's left, and the
// baselines of its first and last rows, from the panel's bottom; empty where
// not shown.
struct panel_span {
    int x0 = 0, x1 = 0, top = 0, bottom = 0;
};
// The legend's sample of its entry, its box's left and its row's baseline.
struct legend_sample {
    int x, y, size;
    std::size_t entry;
};
struct panel_arrangement {
    bool matrices = false, legend = false;  // their parts are shown
    asked_place asked = asked_place::none; // with the calls in their column, or in a column of its own
    void* font = nullptr;
    int line = 0; // pixels from one baseline to the next
    panel_span spans[PANEL_PARTS];
    panel_span foot;  // the note on single precision, the line of what had no room, and the message
    panel_span named; // the line of what had no room: in the foot, or a column of its own at the right
    std::vector<legend_sample> samples;
    std::string gave_way;             // the line that names what had no room; empty when all has
    std::vector<std::string> message; // the message's rows, as wrapped
    int message_top = 0;              // the panel's height above the message's rows
};

struct frame_values {
    captured_frame captured;      // what the view's camera routine did
    std::vector<panel_line> text; // the panel's text
    std::vector<text_run> runs;   // its calls column, laid out
    panel_arrangement panel{};
    std::vector<number_box> numbers;
    std::vector<legend_entry> legend; // the overview's, for this frame
    // Where the overview put its labels: it notes them as it draws, as the
    // one place that knows the lines they keep clear of.
    std::vector<placed_label> labels;
    std::vector<std::string> unlabelled; // what found no room, for the legend to name
    // Counts that grow when the text, or what the page's fields show of your
    // camera, differs from the last frame's: one comparison a frame.
    unsigned text_version = 0;
    unsigned camera_version = 0;
    // Exercise mode: the score of your camera against the target's, and,
    // while the difference is shown, the pixels whose class differs. These
    // come with the capture, not with the rest: the difference draws the
    // target and reads both halves back.
    double score = 0.0;
    std::vector<bool> difference;
};

extern frame_values derived;
