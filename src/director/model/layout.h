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
// Text size: a larger font from this window height on, in pixels of the
// screen's layout.
constexpr int LARGE_TEXT_HEIGHT = 600;
bool large_text();
int line_height();
