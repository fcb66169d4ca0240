#include "director/numbers/gl_out.h"

#include <GL/glu.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// Clip coordinates GL can still clip and divide: its clipping adds and
// subtracts two of them, so an eighth of the range leaves room.
const double CLIP_BOUND = FLT_MAX / 8.0;
// GL clips a line in single precision from the end it cuts off: an end far
// past what the projection shows moves the part kept, or loses it. A line
// with an end past this many times the largest clip coordinate of a point
// shown is cut down to that first.
const double REACH_MARGIN = 16.0;

gl_out_tally tally;
matrix to_clip{};  // projection times modelview, read as a drawing begins
double reach = 0;  // the clip coordinates past which a line is cut down, then

bool finite_float(double v)
{
    return std::isfinite(as_float(v));
}

bool refused()
{
    ++tally.not_finite;
    return false;
}

bool degenerate()
{
    ++tally.degenerate;
    return false;
}

matrix gl_matrix(GLenum which)
{
    GLfloat m[16];
    glGetFloatv(which, m);
    matrix out;
    for (int i = 0; i < 16; ++i) out[i] = m[i];
    return out;
}

// A point GL shows has clip coordinates no larger than its w, and its w
// lies between those of the near and the far plane: the larger of these
// (1 at least), times the margin, within CLIP_BOUND.
double reach_of(const matrix& projection)
{
    matrix back;
    if (!invert(projection, back)) return CLIP_BOUND;
    double shown = 1.0;
    for (double z : {-1.0, 1.0}) {
        // The plane's centre in eye coordinates, as GL's w of 1 over it.
        const double w_part = back[11] * z + back[15];
        shown = std::max(shown, w_part == 0.0 ? CLIP_BOUND : std::fabs(1.0 / w_part));
    }
    return std::min(REACH_MARGIN * shown, CLIP_BOUND);
}

// The clip coordinates of a point given with its w.
void clip_of(const double p[4], double c[4])
{
    for (int row = 0; row < 4; ++row)
        c[row] = to_clip[row] * p[0] + to_clip[4 + row] * p[1] + to_clip[8 + row] * p[2] + to_clip[12 + row] * p[3];
}

// Narrows [t0, t1] to where va + t (vb - va) lies within the limit.
void keep_within(double va, double vb, double limit, double& t0, double& t1)
{
    const double d = vb - va;
    if (d == 0.0) {
        if (!(std::fabs(va) <= limit)) t0 = 2.0;
        return;
    }
    double lo = (-limit - va) / d, hi = (limit - va) / d;
    if (d < 0.0) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
}

// A power of two, 1 at least, that leaves every coordinate of both ends
// under 2 when divided by it: exactly, with nothing that can overflow.
double scale_of(const vector3& a, const vector3& b)
{
    const double largest = std::max({1.0, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z), std::fabs(b.x),
                                     std::fabs(b.y), std::fabs(b.z)});
    int exponent;
    std::frexp(largest, &exponent);
    return std::ldexp(1.0, exponent - 1);
}

// The part [t0, t1] of the line from a to b, in units of b - a from a,
// whose points a float holds and whose clip coordinates stay within the
// reach; false when there is none. Worked out with both ends scaled down
// together, so that nothing overflows on the way.
bool drawable_part(const vector3& a, const vector3& b, double& t0, double& t1)
{
    const double s = scale_of(a, b);
    const double pa[4] = {a.x / s, a.y / s, a.z / s, 1.0 / s}, pb[4] = {b.x / s, b.y / s, b.z / s, 1.0 / s};
    t0 = 0.0;
    t1 = 1.0;
    for (int i = 0; i < 3; ++i) keep_within(pa[i], pb[i], FLT_MAX / s, t0, t1);
    double ca[4], cb[4];
    clip_of(pa, ca);
    clip_of(pb, cb);
    for (int i = 0; i < 4; ++i) keep_within(ca[i], cb[i], reach / s, t0, t1);
    return t0 <= t1;
}

vector3 point_at(const vector3& a, const vector3& b, double t)
{
    const double s = scale_of(a, b);
    const vector3 as = a * (1.0 / s), bs = b * (1.0 / s);
    return (as + (bs - as) * t) * s;
}

void vertex(const vector3& p)
{
    glVertex3d(p.x, p.y, p.z);
}

bool all_finite(std::initializer_list<double> numbers)
{
    for (double v : numbers)
        if (!std::isfinite(v)) return false;
    return true;
}

// Normalised as gluLookAt does it, in single precision: one of no length
// is left as it is.
void normalise(float v[3])
{
    const float r = static_cast<float>(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    if (r == 0.0f) return;
    for (int i = 0; i < 3; ++i) v[i] /= r;
}

void across(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// gluLookAt's matrix as it makes it, in single precision: its axes (a line
// of sight or an up of no length leaves zeros, which GL takes) and the
// translation GL then puts after them, all finite.
bool look_at_finite(const double eye[3], const double centre[3], const double up[3])
{
    float forward[3], side[3], new_up[3], given_up[3];
    for (int i = 0; i < 3; ++i) {
        if (!finite_float(eye[i]) || !finite_float(centre[i]) || !finite_float(up[i]) ||
            !finite_float(centre[i] - eye[i]))
            return false;
        forward[i] = as_float(centre[i] - eye[i]);
        given_up[i] = as_float(up[i]);
    }
    normalise(forward);
    across(forward, given_up, side);
    normalise(side);
    across(side, forward, new_up);
    const float* const rows[3] = {side, new_up, forward};
    for (const float* row : rows) {
        float moved = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (!std::isfinite(row[i])) return false;
            moved -= row[i] * as_float(eye[i]);
        }
        if (!std::isfinite(moved)) return false;
    }
    return true;
}

// A matrix GL keeps in single precision, its entries given in double.
bool matrix_fits(std::initializer_list<double> entries)
{
    for (double v : entries)
        if (!finite_float(v)) return false;
    return true;
}

} // namespace

const gl_out_tally& gl_out_counts()
{
    return tally;
}

void reset_gl_out_counts()
{
    tally = {};
}

bool single_finite(const double* numbers, int n)
{
    for (int i = 0; i < n; ++i)
        if (!finite_float(numbers[i])) return false;
    return true;
}

void begin_drawing(unsigned int mode)
{
    const matrix projection = gl_matrix(GL_PROJECTION_MATRIX);
    to_clip = matrix_product(projection, gl_matrix(GL_MODELVIEW_MATRIX));
    reach = reach_of(projection);
    glBegin(mode);
}

void end_drawing()
{
    glEnd();
}

void send_vertex(double x, double y, double z)
{
    if (!finite_float(x) || !finite_float(y) || !finite_float(z)) {
        refused();
        return;
    }
    const double p[4] = {x, y, z, 1.0};
    double c[4];
    clip_of(p, c);
    for (double v : c)
        if (!(std::fabs(v) <= CLIP_BOUND)) {
            refused();
            return;
        }
    glVertex3d(x, y, z);
}

void send_line(const vector3& a, const vector3& b)
{
    if (!all_finite({a.x, a.y, a.z, b.x, b.y, b.z})) {
        refused();
        return;
    }
    double t0, t1;
    const bool some = drawable_part(a, b, t0, t1);
    if (some && t0 == 0.0 && t1 == 1.0) {
        vertex(a);
        vertex(b);
        return;
    }
    ++tally.clamped;
    if (!some) return;
    vertex(t0 == 0.0 ? a : point_at(a, b, t0));
    vertex(t1 == 1.0 ? b : point_at(a, b, t1));
}

bool send_matrix(const double* m)
{
    if (!single_finite(m, 16)) return refused();
    glMultMatrixd(m);
    return true;
}

bool send_look_at(double eye_x, double eye_y, double eye_z, double centre_x, double centre_y, double centre_z,
                  double up_x, double up_y, double up_z)
{
    const double eye[3] = {eye_x, eye_y, eye_z}, centre[3] = {centre_x, centre_y, centre_z}, up[3] = {up_x, up_y, up_z};
    if (!look_at_finite(eye, centre, up)) return refused();
    gluLookAt(eye_x, eye_y, eye_z, centre_x, centre_y, centre_z, up_x, up_y, up_z);
    return true;
}

// gluPerspective makes nothing of a field of view whose sine is 0, of no
// depth or of no aspect; otherwise its matrix, worked out as it does.
bool send_perspective(double fovy, double aspect, double near_plane, double far_plane)
{
    if (!all_finite({fovy, aspect, near_plane, far_plane})) return refused();
    const double radians = fovy / 2 * PI_D / 180, depth = far_plane - near_plane, sine = std::sin(radians);
    if (depth == 0 || sine == 0 || aspect == 0) return degenerate();
    const double cotangent = std::cos(radians) / sine;
    if (!matrix_fits({cotangent / aspect, cotangent, -(far_plane + near_plane) / depth,
                      -2 * near_plane * far_plane / depth}))
        return refused();
    gluPerspective(fovy, aspect, near_plane, far_plane);
    return true;
}

// glFrustum and glOrtho take their numbers in single precision and refuse a
// window or a depth of no extent there, and a frustum's near or far at 0 or
// behind the eye.
bool send_frustum(double left, double right, double bottom, double top, double near_plane, double far_plane)
{
    const double given[6] = {left, right, bottom, top, near_plane, far_plane};
    if (!single_finite(given, 6)) return refused();
    const float l = as_float(left), r = as_float(right), b = as_float(bottom), t = as_float(top);
    const float n = as_float(near_plane), f = as_float(far_plane);
    if (n <= 0.0f || f <= 0.0f || l == r || b == t || n == f) return degenerate();
    if (!matrix_fits({2.0 * n / (r - l), 2.0 * n / (t - b), (r + l) / (r - l), (t + b) / (t - b), -(f + n) / (f - n),
                      -2.0 * f * n / (f - n)}))
        return refused();
    glFrustum(left, right, bottom, top, near_plane, far_plane);
    return true;
}

bool send_ortho(double left, double right, double bottom, double top, double near_plane, double far_plane)
{
    const double given[6] = {left, right, bottom, top, near_plane, far_plane};
    if (!single_finite(given, 6)) return refused();
    const float l = as_float(left), r = as_float(right), b = as_float(bottom), t = as_float(top);
    const float n = as_float(near_plane), f = as_float(far_plane);
    if (l == r || b == t || n == f) return degenerate();
    if (!matrix_fits({2.0 / (r - l), 2.0 / (t - b), -2.0 / (f - n), -(r + l) / (r - l), -(t + b) / (t - b),
                      -(f + n) / (f - n)}))
        return refused();
    glOrtho(left, right, bottom, top, near_plane, far_plane);
    return true;
}

bool send_flat(double width, double height)
{
    if (!std::isfinite(width) || !std::isfinite(height)) return refused();
    if (as_float(width) == 0.0f || as_float(height) == 0.0f) return degenerate();
    gluOrtho2D(0.0, width, 0.0, height);
    return true;
}

bool send_clip_plane(int k, const double plane[4])
{
    if (!single_finite(plane, 4)) return refused();
    glClipPlane(GL_CLIP_PLANE0 + k, plane);
    return true;
}

bool send_viewport(int x, int y, int width, int height)
{
    if (width < 0 || height < 0) return degenerate();
    glViewport(x, y, width, height);
    return true;
}

bool send_scissor(int x, int y, int width, int height)
{
    if (width < 0 || height < 0) return degenerate();
    glScissor(x, y, width, height);
    return true;
}
