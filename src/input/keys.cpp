/*
 * Handles GLUT's special keys by changing the shared view, movie_mode, zoom and height and
 * reporting each change on the console. F1 to F9 choose a view and end movie mode, which F10
 * starts. A change of zoom must be followed by set_projection, while height is only stored.
 */
#include <GL/glut.h>

#include <cstdlib>

#include "core/console.h"
#include "core/state.h"

// The fixed format keeps a percent sign in a message from being read as a conversion.
static void say(const char* message)
{
    print_line("%s", message);
}

static void select_view(int number, const char* message)
{
    movie_mode = false;
    view = number;
    say(message);
}

// The panning views announce themselves before the view changes.
static void announce_view(int number, const char* message)
{
    movie_mode = false;
    say(message);
    view = number;
}

// Narrowest field of view kept: below it the perspective scale factor, about
// 1 / tan(zoom / 2), grows so large that clip coordinates stop being finite
// single-precision numbers.
static const float MIN_ZOOM = 1e-28f;

static void set_zoom(float wanted)
{
    if (wanted < 180.0f && wanted >= MIN_ZOOM) {
        zoom = wanted;
    }
    print_line("Zoom angle = %g", zoom);
    set_projection();
}

void keys(int key, int, int)
{
    switch (key) {
    case GLUT_KEY_F1:
        select_view(0, "Distant, fixed viewpoint.");
        break;
    case GLUT_KEY_F2:
        announce_view(1, "View from a panning camera inside the track.");
        break;
    case GLUT_KEY_F3:
        announce_view(2, "View from a panning camera outside the track.");
        break;
    case GLUT_KEY_F4:
        movie_mode = false;
        view = 3;
        height = 6.0f;
        // Assigned directly, past set_zoom, so the projection has to be reloaded here. Any height
        // or zoom set by the arrows is replaced.
        zoom = 75.0f;
        set_projection();
        say("View from the driver's seat.");
        break;
    case GLUT_KEY_F5:
        select_view(4, "Looking at a house while driving around.");
        break;
    case GLUT_KEY_F6:
        select_view(5, "Looking back from the car in front.");
        break;
    case GLUT_KEY_F7:
        select_view(6, "View from another car.");
        break;
    case GLUT_KEY_F8:
        select_view(7, "View from a balloon: use mouse to change viewing direction.");
        break;
    case GLUT_KEY_F9:
        select_view(8, "View from a helicopter: move mouse to fly around.");
        break;
    case GLUT_KEY_F10:
        movie_mode = true;
        // Both times return to 0 together, so pressing F10 again restarts the movie's timing.
        myclock = 0;
        next_switch_time = 0;
        say("Movie mode: views change at random intervals.");
        break;
    case GLUT_KEY_LEFT:
        set_zoom(zoom * 1.2f);
        break;
    case GLUT_KEY_UP:
        // Height has no limits and may go below zero.
        height = height + 1.0f;
        print_line("Height = %g", height);
        break;
    case GLUT_KEY_RIGHT:
        set_zoom(zoom / 1.2f);
        break;
    case GLUT_KEY_DOWN:
        height = height - 1.0f;
        print_line("Height = %g", height);
        break;
    case GLUT_KEY_END:
        std::exit(0);
    default:
        break;
    }
}
