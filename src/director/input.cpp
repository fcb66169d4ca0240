#include <GL/glut.h>

#include <algorithm>
#include <iostream>

#include "core/state.h"
#include "director/director.h"

namespace {

bool dragging = false;
int drag_x = 0, drag_y = 0;
const float DEGREES_PER_PIXEL = 0.5f;
const float ZOOM_PER_WHEEL_STEP = 1.15f;
// freeglut reports the wheel as buttons 3 (away from the user) and 4.
const int WHEEL_UP = 3, WHEEL_DOWN = 4;

bool over_overview(int x, int y)
{
    return x >= left_width() && y >= panel_height();
}

void toggle_pause()
{
    paused = !paused;
    std::cout << (paused ? "Car paused: press 's' to step it by one tick, 'p' to drive on."
                         : "The car drives on.")
              << std::endl;
}

void step()
{
    if (!paused) {
        std::cout << "The car is driving: press 'p' to pause it, then 's' steps it." << std::endl;
        return;
    }
    drive();
    std::cout << "One tick: the car's angle is " << car_direction << " rad." << std::endl;
}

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
        overview_zoom = 1.0f;
        std::cout << "Overview turned back to its start." << std::endl;
        break;
    case 'p':
        toggle_pause();
        break;
    case 's':
        step();
        break;
    case 'm':
        show_matrices = !show_matrices;
        std::cout << (show_matrices ? "Matrices shown." : "Matrices hidden.") << std::endl;
        break;
    case 'w':
        save_picture();
        break;
    default:
        keyboard(key, x, y);
        break;
    }
}

// The pointer over the view steers views 7 and 8 as in the program.
void director_pointer(int x, int y)
{
    if (x < left_width() && y >= panel_height()) mouse(x, y - panel_height());
}

// A drag that starts on the overview turns it; the wheel over it zooms it.
void director_button(int button, int state, int x, int y)
{
    if ((button == WHEEL_UP || button == WHEEL_DOWN) && state == GLUT_DOWN && over_overview(x, y)) {
        const float factor = button == WHEEL_UP ? ZOOM_PER_WHEEL_STEP : 1.0f / ZOOM_PER_WHEEL_STEP;
        overview_zoom = std::clamp(overview_zoom * factor, MIN_OVERVIEW_ZOOM, MAX_OVERVIEW_ZOOM);
        return;
    }
    if (button != GLUT_LEFT_BUTTON) return;
    dragging = state == GLUT_DOWN && over_overview(x, y);
    drag_x = x;
    drag_y = y;
}

// Dragging turns the overview camera about the region's centre: sideways
// round it, and up and down between the limits.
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
