#include <GL/glut.h>

#include <algorithm>
#include <iostream>

#include "core/state.h"
#include "director/director.h"

namespace {

bool dragging = false;
int drag_x = 0, drag_y = 0;
const float DEGREES_PER_PIXEL = 0.5f;

} // namespace

// Its own keys first; every other key does what it does in viewpoint_drive.
void director_keyboard(unsigned char key, int x, int y)
{
    switch (key) {
    case 'r':
        reduced_routine = !reduced_routine;
        std::cout << (reduced_routine ? "Camera routine: reduced, a camera for the distant view only."
                                      : "Camera routine: full, a camera for every view.")
                  << std::endl;
        break;
    case 'o':
        overview_azimuth = OVERVIEW_AZIMUTH;
        overview_elevation = OVERVIEW_ELEVATION;
        std::cout << "Overview turned back to its start." << std::endl;
        break;
    default:
        keyboard(key, x, y);
        break;
    }
}

// The pointer over the left half steers views 7 and 8 as in the program.
void director_pointer(int x, int y)
{
    if (x < left_width()) mouse(x, y);
}

void director_button(int button, int state, int x, int y)
{
    if (button != GLUT_LEFT_BUTTON) return;
    dragging = state == GLUT_DOWN && x >= left_width();
    drag_x = x;
    drag_y = y;
}

// Dragging in the right half turns the overview camera about the scene's
// centre: sideways round it, and up and down between the limits.
void director_drag(int x, int y)
{
    if (!dragging) return;
    overview_azimuth -= (x - drag_x) * DEGREES_PER_PIXEL;
    if (overview_azimuth > 180.0f) overview_azimuth -= 360.0f;
    if (overview_azimuth < -180.0f) overview_azimuth += 360.0f;
    overview_elevation = std::clamp(overview_elevation + (y - drag_y) * DEGREES_PER_PIXEL, MIN_ELEVATION,
                                    MAX_ELEVATION);
    drag_x = x;
    drag_y = y;
}
