// The window's layout: the panel of text spans the top; below it the view
// fills the left half and the overview the right. The view keeps the window
// coordinates it has in viewpoint_drive's window, and its shape, 4 by 3,
// where the window is tall enough; the panel has the rest. All of it follows
// the model's window size.
#pragma once

constexpr int PANEL_LINES = 12;
int left_width();
int overview_width();
int row_height();
int panel_height();
// The panel's legend, in a column of its own, takes at least this width at
// the right.
int side_column_width();
// A picture's place in the window, in pixels from its bottom left.
struct picture_box {
    int x, y, width, height;
};
// Where the view is drawn: the left half of the row; in an exercise the
// largest box of the exercise's aspect that fits whole in it, in its middle.
// The target takes a box of the same size in the middle of the right half.
picture_box view_box();
picture_box target_box();
// The exercise's aspect, width over height; 0 outside the exercises.
double exercise_aspect();
// Text size: a larger font from this window height on, in pixels of the
// screen's layout.
constexpr int LARGE_TEXT_HEIGHT = 600;
bool large_text();
int line_height();
