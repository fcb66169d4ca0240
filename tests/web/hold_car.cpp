// Test-only hook of the browser tests, linked into a page that is not part of
// the site: stops the ticks and puts the car at a chosen angle, as
// viewpoint_snapshot does, so that a picture of one state can be compared.
#include <GL/glut.h>
#include <emscripten.h>

#include "core/state.h"

extern "C" EMSCRIPTEN_KEEPALIVE void hold_car(float angle)
{
    glutIdleFunc(nullptr);
    // One tick from just behind the angle, as the snapshot tool does.
    car_direction = angle >= 0.0005f ? angle - 0.0005f : angle - 0.0005f + TWO_PI;
    drive();
}
