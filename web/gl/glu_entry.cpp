// The GLU entry points of the web build, served by glu_layer.cpp. Quadrics
// are always drawn filled, the only style the program asks for, so a quadric
// holds nothing.
#include <GL/glu.h>

#include "gl/glu_layer.h"

struct GLUquadric {};

extern "C" {

GLUquadric* gluNewQuadric()
{
    return new GLUquadric;
}

void gluQuadricDrawStyle(GLUquadric*, GLenum) {}

void gluCylinder(GLUquadric*, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks)
{
    glu_layer::cylinder(base, top, height, slices, stacks);
}

void gluDisk(GLUquadric*, GLdouble inner, GLdouble outer, GLint slices, GLint loops)
{
    glu_layer::disk(inner, outer, slices, loops);
}

void gluLookAt(GLdouble eye_x, GLdouble eye_y, GLdouble eye_z, GLdouble centre_x, GLdouble centre_y,
               GLdouble centre_z, GLdouble up_x, GLdouble up_y, GLdouble up_z)
{
    glu_layer::look_at(eye_x, eye_y, eye_z, centre_x, centre_y, centre_z, up_x, up_y, up_z);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    glOrtho(left, right, bottom, top, -1.0, 1.0);
}

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble near_plane, GLdouble far_plane)
{
    glu_layer::perspective(fovy, aspect, near_plane, far_plane);
}

} // extern "C"
