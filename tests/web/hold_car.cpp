// Test-only hook of the browser tests, linked into a page that is not part of
// the site: puts the car at a chosen angle, as viewpoint_snapshot does, and
// keeps it there, so that pictures of one state can be compared. Frames still
// come at every tick, so keys show their effect as in the program.
#include <GL/glut.h>
#include <emscripten.h>

#include "core/state.h"

static void redraw_only()
{
    glutPostRedisplay();
}

extern "C" EMSCRIPTEN_KEEPALIVE void hold_car(float angle)
{
    // One tick from just behind the angle, as the snapshot tool does.
    car_direction = angle >= 0.0005f ? angle - 0.0005f : angle - 0.0005f + TWO_PI;
    drive();
    glutIdleFunc(redraw_only);
}
