// The GL immediate-mode entry points of the web build, served by the layer in
// immediate.cpp.
#include "gl/immediate.h"

extern "C" {

void glBegin(GLenum mode)
{
    immediate::begin(mode);
}

void glEnd()
{
    immediate::end();
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    immediate::vertex(x, y, z);
}

void glVertex3d(GLdouble x, GLdouble y, GLdouble z)
{
    immediate::vertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    immediate::colour(r, g, b);
}

void glColor3fv(const GLfloat* c)
{
    immediate::colour(c[0], c[1], c[2]);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    immediate::normal(x, y, z);
}

} // extern "C"
