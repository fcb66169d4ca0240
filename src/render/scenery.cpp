// The scenery: grass, road and houses. draw_scenery is seen by the
// director's seam only when it is called from another object file (the
// linker wraps no call inside the one that defines it), so nothing here calls
// it: draw_world_anchored and draw_car_anchored stay in anchoring.cpp.
#include <GL/gl.h>

#include "core/state.h"
#include "render/scene.h"

float grass[3] = {0.0f, 0.8f, 0.1f};
float road[3] = {0.2f, 0.2f, 0.2f};
float house_wall[3] = {0.7f, 0.4f, 0.2f};
float house_roof[3] = {0.8f, 0.0f, 0.2f};

const house_place HOUSES[HOUSE_COUNT] = {
    {-20.0f, 50.0f, 5.0f}, {0.0f, 70.0f, 10.0f},  {20.0f, -10.0f, 8.0f}, {40.0f, 120.0f, 10.0f},
    {-30.0f, -50.0f, 7.0f}, {10.0f, -60.0f, 10.0f}, {-20.0f, 75.0f, 8.0f}, {-40.0f, 140.0f, 10.0f},
};

// The grass and the road cut into `loops` rings.
static void scenery(int loops)
{
    glColor3fv(grass);
    gluDisk(p, 0.0, INNER_RADIUS, 50, loops);
    glColor3fv(road);
    gluDisk(p, INNER_RADIUS, INNER_RADIUS + TRACK_WIDTH, 50, loops);
    for (const house_place& h : HOUSES) {
        draw_house(h.x, h.y, h.s);
    }
}

void draw_scenery()
{
    scenery(5);
}

void draw_scenery_outline()
{
    scenery(1);
}

void draw_house(float x, float y, float s)
{
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glScalef(s, s, s);

    glBegin(GL_QUADS);
    glColor3fv(house_wall);
    glVertex3f(1.0f, -1.0f, 0.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);

    glVertex3f(1.0f, -1.0f, 0.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glVertex3f(1.0f, -1.0f, 1.0f);

    glVertex3f(-1.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, 1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glVertex3f(1.0f, 1.0f, 0.0f);

    glVertex3f(-1.0f, -1.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 1.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, -1.0f, 0.0f);

    glColor3fv(house_roof);
    glVertex3f(1.0f, -1.0f, 1.0f);
    glVertex3f(0.0f, -1.0f, 1.5f);
    glVertex3f(0.0f, 1.0f, 1.5f);
    glVertex3f(1.0f, 1.0f, 1.0f);

    glVertex3f(-1.0f, -1.0f, 1.0f);
    glVertex3f(0.0f, -1.0f, 1.5f);
    glVertex3f(0.0f, 1.0f, 1.5f);
    glVertex3f(-1.0f, 1.0f, 1.0f);
    glEnd();

    glBegin(GL_TRIANGLES);
    glVertex3f(-1.0f, -1.0f, 1.0f);
    glVertex3f(0.0f, -1.0f, 1.5f);
    glVertex3f(1.0f, -1.0f, 1.0f);

    glVertex3f(-1.0f, 1.0f, 1.0f);
    glVertex3f(0.0f, 1.0f, 1.5f);
    glVertex3f(1.0f, 1.0f, 1.0f);
    glEnd();

    glPopMatrix();
}
