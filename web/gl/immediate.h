// Immediate mode on top of vertex arrays. Vertices are collected between
// begin() and end() with the colour current at each one, and end() hands them
// to draw() in one piece, as the separate triangles, lines or points GL draws
// for the primitive: so only primitives that every GL can draw are used, and
// draws of one kind can be joined. The web build routes glBegin, glEnd,
// glVertex3f, glVertex3d, glColor3f, glColor3fv and glNormal3f here; the
// desktop tests call it by these names.
#pragma once

#include <GL/gl.h>

#include <cstddef>

namespace immediate {

struct point {
    GLfloat x, y, z;
    GLfloat r, g, b, a;
};

void begin(GLenum mode);
void end();
void vertex(float x, float y, float z);
void colour(float r, float g, float b);
// Lighting is never on, so normals are accepted and not kept.
void normal(float x, float y, float z);

// Draws `count` points as `mode` (GL_TRIANGLES, GL_LINES or GL_POINTS),
// under the matrices and the fog and clip planes in force: in the web build
// through the page's WebGL (pipeline.cpp), in the desktop tests through the
// desktop GL's arrays.
void draw(GLenum mode, const point* points, std::size_t count);

} // namespace immediate
