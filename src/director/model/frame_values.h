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

// A label of the overview as it was drawn, its ground in window pixels from
// the bottom left; a leader line joins it to its point when it stands off.
struct placed_label {
    std::string text;
    int x0, y0, x1, y1;
    bool leader;
};

// How the panel is arranged for the frame: every line of the calls and of
// your camera's code is shown, the matrices' column and then the legend's
// giving way to them where the panel is short, then the text's size; last
// what was asked for (the step, the point followed) moves to the right
// half, then its details go, then it goes.
enum class asked_place { with_calls, aside, aside_brief, none };
struct panel_arrangement {
    bool matrices, legend; // their columns are shown
    asked_place asked;
    void* font;
    int line; // pixels from one baseline to the next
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
