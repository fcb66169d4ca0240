// The one place through which the director's own drawing hands numbers to
// GL: vertices, matrices, projections, viewports and clip planes. GL takes
// them in single precision, so each is judged there: a number a float cannot
// hold, or a vertex whose clip coordinates would leave that range, is not
// sent; a line reaching past it, or so far past what the projection shows
// that GL's clipping would move it, is drawn clamped, shortened along itself
// to the part GL clips exactly; a projection with no extent (a window one
// pixel wide or high gives one) or a rectangle of negative size is not
// made. What is sent goes on unchanged, bit for bit, so that a picture drawn
// today stays as it is. The programs' own drawing does not come here.
#pragma once

#include "director/numbers/vec.h"

// What the judging has met since the last reset: calls not made for a
// number beyond single precision, lines clamped (shortened, or left out as
// lying wholly past it), projections and viewports with no extent left out.
struct gl_out_tally {
    long not_finite = 0;
    long clamped = 0;
    long degenerate = 0;
};
const gl_out_tally& gl_out_counts();
void reset_gl_out_counts();

// Numbers a float holds: each finite and within its range. For a caller
// that hands GL the numbers itself, having judged them here.
bool single_finite(const double* numbers, int n);

// How far along its line a point that single precision puts at infinity is
// drawn: far past any region the overview shows, well inside single
// precision.
constexpr double CLAMPED_DISTANCE = 1e30;

// Drawing, between begin_drawing (a GL primitive, under the matrices then in
// force) and end_drawing.
void begin_drawing(unsigned int mode);
void end_drawing();
void send_vertex(double x, double y, double z);
// Both ends of a line of GL_LINES, or the part of it GL clips exactly.
void send_line(const vector3& a, const vector3& b);

// The matrix calls; false when the call was not made.
bool send_matrix(const double* m); // glMultMatrixd
bool send_look_at(double eye_x, double eye_y, double eye_z, double centre_x, double centre_y, double centre_z,
                  double up_x, double up_y, double up_z);
bool send_perspective(double fovy, double aspect, double near_plane, double far_plane);
bool send_frustum(double left, double right, double bottom, double top, double near_plane, double far_plane);
bool send_ortho(double left, double right, double bottom, double top, double near_plane, double far_plane);
// gluOrtho2D(0, width, 0, height): pixels from the bottom left.
bool send_flat(double width, double height);
bool send_clip_plane(int k, const double plane[4]);

// The rectangles; false for a negative width or height, which GL refuses.
bool send_viewport(int x, int y, int width, int height);
bool send_scissor(int x, int y, int width, int height);
