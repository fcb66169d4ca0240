/*
 * Builds 4 x 4 camera, projection and model matrices in OpenGL's layout and carries points through
 * them to window coordinates, without calling OpenGL. Matrices are stored column by column, so row
 * r of column c is element c * 4 + r. Points are column vectors, so in a product the right-hand
 * matrix acts first. A model pose is multiplied onto a camera from look_at, and to_window adds the
 * projection, divides by w and scales to pixels.
 */
#include "support/camera_math.h"

#include <cmath>

mat4 identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

mat4 multiply(const mat4& a, const mat4& b)
{
    // The elements must start at zero because the loop adds into them.
    mat4 r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                r[col * 4 + row] += a[k * 4 + row] * b[col * 4 + k];
    return r;
}

static vec3 normalised(vec3 v)
{
    // A zero vector divides by zero here and yields NaNs, so callers must pass a vector with some
    // length.
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

static vec3 cross(vec3 a, vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

static double dot(vec3 a, vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mat4 look_at(vec3 eye, vec3 centre, vec3 up)
{
    const vec3 f = normalised({centre.x - eye.x, centre.y - eye.y, centre.z - eye.z});
    // The cross product is as long as the sine of the angle between f and up, so it needs scaling.
    // An up vector parallel to the view direction makes it zero and the matrix useless.
    const vec3 s = normalised(cross(f, up));
    // No scaling is needed here: s and f are perpendicular unit vectors.
    const vec3 u = cross(s, f);
    // The eye goes to the origin and the view direction to -z. With the eye at (250, 0, 100), the
    // centre (0, 0, 0) lands at about (0, 0, -269.3).
    return {s.x, u.x, -f.x, 0,
            s.y, u.y, -f.y, 0,
            s.z, u.z, -f.z, 0,
            -dot(s, eye), -dot(u, eye), dot(f, eye), 1};
}

mat4 perspective(double fovy_degrees, double aspect, double n, double f)
{
    const double pi = std::acos(-1.0);
    // Dividing by 360 rather than 180 converts half the angle to radians: 90 degrees gives tan 45
    // and c = 1.
    const double c = 1.0 / std::tan(fovy_degrees * pi / 360.0);
    // The -1 copies -z into w, so the later division shrinks distant points. Depth n maps to -1
    // and f to 1.
    return {c / aspect, 0, 0, 0,
            0, c, 0, 0,
            0, 0, (f + n) / (n - f), -1,
            0, 0, 2 * f * n / (n - f), 0};
}

// The textbook matrices of glFrustum and glOrtho: the window (l, r, b, t)
// at the near plane, and the near and far distances.
mat4 frustum(double l, double r, double b, double t, double n, double f)
{
    return {2 * n / (r - l), 0, 0, 0,
            0, 2 * n / (t - b), 0, 0,
            (r + l) / (r - l), (t + b) / (t - b), -(f + n) / (f - n), -1,
            0, 0, -2 * f * n / (f - n), 0};
}

mat4 ortho(double l, double r, double b, double t, double n, double f)
{
    // The bottom row is (0, 0, 0, 1), so w stays 1 and size does not depend on distance.
    return {2 / (r - l), 0, 0, 0,
            0, 2 / (t - b), 0, 0,
            0, 0, -2 / (f - n), 0,
            -(r + l) / (r - l), -(t + b) / (t - b), -(f + n) / (f - n), 1};
}

mat4 translation(vec3 t)
{
    mat4 m = identity();
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    return m;
}

mat4 rotation(double degrees, vec3 axis)
{
    const vec3 a = normalised(axis);
    const double r = degrees * std::acos(-1.0) / 180.0;
    const double c = std::cos(r), s = std::sin(r), k = 1 - c;
    // Positive angles turn anticlockwise when the axis points at the viewer: 90 degrees about z
    // takes (1, 0, 0) to (0, 1, 0).
    return {a.x * a.x * k + c,       a.y * a.x * k + a.z * s, a.z * a.x * k - a.y * s, 0,
            a.x * a.y * k - a.z * s, a.y * a.y * k + c,       a.z * a.y * k + a.x * s, 0,
            a.x * a.z * k + a.y * s, a.y * a.z * k - a.x * s, a.z * a.z * k + c,       0,
            0, 0, 0, 1};
}

vec3 transform(const mat4& m, vec3 v)
{
    // For rigid motions w is 1 and the division changes nothing; after a perspective matrix it is
    // the distance in front of the eye.
    const double w = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
    return {(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12]) / w,
            (m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13]) / w,
            (m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]) / w};
}

vec3 to_window(const mat4& projection, const mat4& modelview, vec3 point, int w, int h)
{
    const vec3 ndc = transform(multiply(projection, modelview), point);
    // The range -1 to 1 becomes 0 to w and 0 to h from the bottom left, so (0, 0) in a 400 x 300
    // window gives (200, 150). Nothing is clipped: points out of sight still get coordinates.
    return {(ndc.x + 1) * w / 2, (ndc.y + 1) * h / 2, (ndc.z + 1) / 2};
}
