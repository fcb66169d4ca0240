// The car. draw_car is seen by the director's seam only when it is called
// from another object file (the linker wraps no call inside the one that
// defines it), so nothing here calls it: draw_world_anchored and
// draw_car_anchored stay in anchoring.cpp.
#include <GL/gl.h>

#include "core/state.h"
#include "render/scene.h"

float car_body[3] = {0.2f, 0.0f, 0.9f};
float car_axle[3] = {0.4f, 0.4f, 0.4f};
float car_wheel[3] = {1.0f, 0.0f, 0.0f};

namespace {

// The car with its cone cut into `stacks` and its disks into `loops` rings.
void car(int stacks, int loops)
{
    // Body: a cone lying along +x, wide at the rear, tilted 5 degrees down
    // towards the nose, closed at both ends.
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 3.0f);
    glRotatef(95.0f, 0.0f, 1.0f, 0.0f);
    glColor3fv(car_body);
    gluCylinder(p, 2.0, 1.0, 12.0, 10, stacks);
    gluDisk(p, 0.0, 2.0, 25, loops);
    glTranslatef(0.0f, 0.0f, 12.0f);
    gluDisk(p, 0.0, 1.0, 20, loops);
    glPopMatrix();

    // Rear axle with its two large wheels.
    glPushMatrix();
    glColor3fv(car_axle);
    glTranslatef(3.0f, -3.0f, 2.0f);
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    gluCylinder(p, 0.5, 0.5, 6.0, 10, 1);
    glColor3fv(car_wheel);
    gluDisk(p, 0.0, 2.0, 25, loops);
    glTranslatef(0.0f, 0.0f, 6.0f);
    gluDisk(p, 0.0, 2.0, 25, loops);
    glPopMatrix();

    // Front axle with its two small wheels.
    glPushMatrix();
    glTranslatef(9.0f, -2.0f, 1.0f);
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    glColor3fv(car_axle);
    gluCylinder(p, 0.3f, 0.3f, 4.0, 10, 1);
    glColor3fv(car_wheel);
    gluDisk(p, 0.0, 1.0, 20, loops);
    glTranslatef(0.0f, 0.0f, 4.0f);
    gluDisk(p, 0.0, 1.0, 20, loops);
    glPopMatrix();
}

} // namespace

void draw_car()
{
    car(12, 5);
}

void draw_car_outline()
{
    car(1, 1);
}
