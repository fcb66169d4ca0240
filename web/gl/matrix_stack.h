// GL's two matrix stacks, modelview and projection, kept as GL keeps them:
// single precision, column by column, every call multiplying the top of the
// chosen stack on the right. The web build routes glMatrixMode,
// glLoadIdentity, glPushMatrix, glPopMatrix, glMultMatrixd, glTranslatef,
// glTranslated, glScalef, glRotatef, glFrustum and glOrtho here; the desktop
// tests compare the results with the desktop GL's.
#pragma once

#include <GL/gl.h>

#include <array>

namespace matrix_stack {

using matrix = std::array<float, 16>;

// GL_MODELVIEW or GL_PROJECTION; any other mode is ignored.
void select(GLenum mode);
void load_identity();
// A push beyond a depth of 32 or a pop of the last matrix changes nothing,
// as the desktop GL refuses it.
void push();
void pop();
void multiply(const matrix& m);
void translate(float x, float y, float z);
void scale(float x, float y, float z);
// A turn about an axis of length zero changes nothing.
void rotate(float degrees, float x, float y, float z);
void frustum(double left, double right, double bottom, double top, double near_plane, double far_plane);
void ortho(double left, double right, double bottom, double top, double near_plane, double far_plane);

// The top of the stack of GL_MODELVIEW or GL_PROJECTION.
const matrix& top(GLenum mode);
// The x with M x = rhs, or with M's transpose times x = rhs; false where
// M cannot be undone.
bool solve(const matrix& m, bool transposed, const double rhs[4], std::array<float, 4>& x);
// A plane a x + b y + c z + d w = 0 given under the modelview in force, in
// eye coordinates: (a b c d) times the modelview's inverse, as glClipPlane
// keeps it.
std::array<float, 4> eye_plane(const double plane[4]);

} // namespace matrix_stack
