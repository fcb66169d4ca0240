/*
 * Holds the director's view settings and derives the window's layout from its size on every call,
 * so a resize needs no other update.
 */
#include <algorithm>

#include "director/director.h"

bool reduced_routine = false;
bool paused = false;
bool show_matrices = false;
bool ndc_overview = false;
float overview_azimuth = OVERVIEW_AZIMUTH;
float overview_elevation = OVERVIEW_ELEVATION;
float overview_zoom = 1.0f;
int window_width = 800;
int window_height = 480;
bool text_panel = true;

int left_width()
{
    return window_width / 2;
}

int overview_width()
{
    // Takes the odd pixel: 801 wide splits into 400 and 401.
    return std::max(window_width - left_width(), 1);
}

bool large_text()
{
    return window_height >= LARGE_TEXT_HEIGHT;
}

int line_height()
{
    return large_text() ? 22 : 14;
}

// Room for PANEL_LINES lines, but never more than half the window.
int panel_height()
{
    if (!text_panel) return 0;
    return std::min(PANEL_LINES * line_height() + 12, window_height / 2);
}

int row_height()
{
    // At least 1, even for a window of no height.
    return std::max(window_height - panel_height(), 1);
}

int side_column_width()
{
    // Multiplied before dividing, as 6 / 25 alone is 0 in integers: 800 gives 192.
    return window_width * 6 / 25;
}
