// Vectors and 4 x 4 matrices in double precision: the director's arithmetic
// on the matrices GL used and on the points of the scene.
#pragma once

#include <array>
#include <cmath>

// Pi in double precision, for the director's own arithmetic (the programs
// keep their single-precision PI).
constexpr double PI_D = 3.14159265358979323846;

struct vector3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline vector3 operator+(const vector3& a, const vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline vector3 operator-(const vector3& a, const vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline vector3 operator*(const vector3& a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}

inline double dot(const vector3& a, const vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline vector3 cross(const vector3& a, const vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double length(const vector3& a)
{
    return std::sqrt(dot(a, a));
}

inline double distance(const vector3& a, const vector3& b)
{
    return length(a - b);
}

// The unit vector along a; the zero vector stays zero.
inline vector3 normalised(const vector3& a)
{
    const double l = length(a);
    return l > 0.0 ? a * (1.0 / l) : a;
}

inline vector3 from_array(const double* v)
{
    return {v[0], v[1], v[2]};
}

// A double as single precision holds it: rounded to the nearest float, and
// infinite beyond the largest (a conversion C++ leaves undefined there).
inline float as_float(double v)
{
    const double beyond = 0x1.ffffffp127; // halfway from the largest float to 2^128
    if (std::fabs(v) >= beyond) return v > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(v);
}

// A number as the director shows it: 0 only where single precision holds it
// as 0 (and so without the sign of a negative zero); anything else, however
// small, as it is, so that a hand check finds the number GL worked with.
// The one rule for every number the director shows from GL's matrices.
inline double tidy(double v)
{
    return as_float(v) == 0.0f ? 0.0 : v;
}

using matrix = std::array<double, 16>; // column-major, as GL stores matrices

matrix matrix_product(const matrix& a, const matrix& b);
bool invert(const matrix& m, matrix& inverse);
// A point (w = 1, divided by the w it gets) and a direction (w = 0).
vector3 transform_point(const matrix& m, const vector3& p);
vector3 transform_direction(const matrix& m, const vector3& d);
