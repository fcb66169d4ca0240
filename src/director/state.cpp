/*
 * Defines shared view globals; the left pane is half the window, rounded down.
 */
#include "director/director.h"

bool reduced_routine = false;
float overview_azimuth = OVERVIEW_AZIMUTH;
float overview_elevation = OVERVIEW_ELEVATION;
int window_width = 800;
int window_height = 300;

int left_width()
{
    return window_width / 2;
}
