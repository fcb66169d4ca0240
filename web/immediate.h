// Immediate mode on top of vertex arrays. Vertices are collected between
// begin() and end() with the colour current at each one, and end() draws them
// with one glDrawArrays call: quads as triangles, quad strips as triangle
// strips and polygons as triangle fans, so only the primitives that every GL
// can draw are used. The web build routes glBegin, glEnd, glVertex3f,
// glVertex3d, glColor3f, glColor3fv and glNormal3f here; the desktop tests call
// it by these names.
#pragma once

#include <GL/gl.h>

namespace immediate {

void begin(GLenum mode);
void end();
void vertex(float x, float y, float z);
void colour(float r, float g, float b);
// Lighting is never on, so normals are accepted and not kept.
void normal(float x, float y, float z);

} // namespace immediate
