/*
 * Builds cylinders, disks and camera matrices out of plain GL calls. The two shapes share a table
 * of slice angles and send their vertices through glBegin and glEnd, round the z axis of the
 * current matrix. The camera functions multiply into whichever matrix is selected, so the caller
 * picks the mode first. Nothing is kept here between calls.
 */
#include "gl/glu_layer.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace glu_layer {

namespace {

const double PI = 3.14159265358979323846;

// Sine and cosine of the slice angles 2 pi i / slices for i = 0 .. slices;
// the last entry repeats the first, so that a ring closes exactly.
struct ring {
    std::vector<float> sine, cosine;
};

// The last entry is copied because the computed sine of 2 pi is not exactly 0. Needs at least one
// slice, since front() of an empty vector is undefined; both callers refuse fewer than two.
ring ring_of(int slices)
{
    ring r;
    for (int i = 0; i < slices; ++i) {
        const double angle = 2.0 * PI * i / slices;
        r.sine.push_back(static_cast<float>(std::sin(angle)));
        r.cosine.push_back(static_cast<float>(std::cos(angle)));
    }
    r.sine.push_back(r.sine.front());
    r.cosine.push_back(r.cosine.front());
    return r;
}

} // namespace

// An open side without caps, from radius base at z = 0 to radius top at z = height. Slice 0 lies
// on +y, as x takes the sine and y the cosine.
void cylinder(double base, double top, double height, int slices, int stacks)
{
    if (slices < 2 || stacks < 1) return;
    const ring r = ring_of(slices);
    const float delta = static_cast<float>(base - top);
    // The outward normal of the side leans towards +z as the radius shrinks.
    const float length = static_cast<float>(std::sqrt(delta * delta + height * height));
    // With base 3, top 0 and height 4 the slant length is 5, so the normal has 0.6 along z and 0.8
    // outward.
    const float normal_z = delta / length;
    const float normal_xy = static_cast<float>(height) / length;
    for (int j = 0; j < stacks; ++j) {
        const float z_low = static_cast<float>(j * height / stacks);
        const float z_high = static_cast<float>((j + 1) * height / stacks);
        // One stack's upper edge and the next one's lower edge use the same formula, so they meet:
        // base 2, top 1 and two stacks give radii 2, 1.5, 1.
        const float radius_low = static_cast<float>(base) - delta * (static_cast<float>(j) / stacks);
        const float radius_high = static_cast<float>(base) - delta * (static_cast<float>(j + 1) / stacks);
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            glNormal3f(r.sine[i] * normal_xy, r.cosine[i] * normal_xy, normal_z);
            glVertex3f(radius_low * r.sine[i], radius_low * r.cosine[i], z_low);
            glVertex3f(radius_high * r.sine[i], radius_high * r.cosine[i], z_high);
        }
        glEnd();
    }
}

void disk(double inner, double outer, int slices, int loops)
{
    if (slices < 2 || loops < 1 || outer <= 0.0 || inner < 0.0 || inner > outer) return;
    const ring r = ring_of(slices);
    const float delta = static_cast<float>(outer - inner);
    const float outside = static_cast<float>(outer);
    // Counts inward from the rim: inner 1, outer 3 and two loops give radii 3, 2, 1.
    auto radius_of_loop = [&](int j) { return outside - delta * (static_cast<float>(j) / loops); };
    // One normal serves the whole disk, as GL keeps the current normal until it is set again.
    glNormal3f(0.0f, 0.0f, 1.0f);
    int strips = loops;
    if (inner == 0.0) {
        // The innermost loop is a fan round the centre.
        const float radius = radius_of_loop(loops - 1);
        glBegin(GL_TRIANGLE_FAN);
        glVertex3f(0.0f, 0.0f, 0.0f);
        // Rising i runs clockwise seen from +z, so the fan counts down to face +z like the strips.
        for (int i = slices; i >= 0; --i) {
            glVertex3f(radius * r.sine[i], radius * r.cosine[i], 0.0f);
        }
        glEnd();
        // The fan has used up one loop; with a single loop no strip remains.
        strips = loops - 1;
    }
    for (int j = 0; j < strips; ++j) {
        const float radius_outer = radius_of_loop(j);
        const float radius_inner = radius_of_loop(j + 1);
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= slices; ++i) {
            glVertex3f(radius_outer * r.sine[i], radius_outer * r.cosine[i], 0.0f);
            glVertex3f(radius_inner * r.sine[i], radius_inner * r.cosine[i], 0.0f);
        }
        glEnd();
    }
}

void look_at(double eye_x, double eye_y, double eye_z, double centre_x, double centre_y, double centre_z,
             double up_x, double up_y, double up_z)
{
    double f[3] = {centre_x - eye_x, centre_y - eye_y, centre_z - eye_z};
    auto normalise = [](double* v) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // A zero vector, as when eye and centre coincide, stays zero instead of becoming NaN.
        if (length == 0.0) return;
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    };
    normalise(f);
    // side = forward x up, then the true up = side x forward
    double s[3] = {f[1] * up_z - f[2] * up_y, f[2] * up_x - f[0] * up_z, f[0] * up_y - f[1] * up_x};
    normalise(s);
    const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
    // Written column by column, so side, up and minus forward form the rows. Eye (0, 0, 5) looking
    // at the origin with up +y gives the identity here, and the translation then moves the scene
    // by -5 in z.
    const GLdouble m[16] = {s[0], u[0], -f[0], 0.0, s[1], u[1], -f[1], 0.0,
                            s[2], u[2], -f[2], 0.0, 0.0,  0.0,  0.0,   1.0};
    glMultMatrixd(m);
    // Multiplied last, so it acts on points first: the eye reaches the origin before the turn.
    glTranslated(-eye_x, -eye_y, -eye_z);
}

void perspective(double fovy_degrees, double aspect, double near_plane, double far_plane)
{
    const double half = fovy_degrees / 2.0 * PI / 180.0;
    const double depth = far_plane - near_plane;
    const double sine = std::sin(half);
    // A matrix with these values would not be invertible; nothing is changed.
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0) return;
    const double f = std::cos(half) / sine;
    // Also by columns; the -1 puts -z into w. With near 1 and far 3 the depth terms are -2 and -3,
    // so z = -1 ends at -1 and z = -3 at 3 / 3 = 1 after the division.
    const GLdouble m[16] = {f / aspect, 0.0, 0.0, 0.0,
                            0.0, f, 0.0, 0.0,
                            0.0, 0.0, -(far_plane + near_plane) / depth, -1.0,
                            0.0, 0.0, -2.0 * near_plane * far_plane / depth, 0.0};
    glMultMatrixd(m);
}

} // namespace glu_layer
