// Camera arithmetic done independently of GL and GLU, in double precision:
// the textbook look-at and perspective matrices, and projection of a point to
// window coordinates, so tests can say where a world point must appear.
#pragma once

#include <array>

struct vec3 {
    double x, y, z;
};

using mat4 = std::array<double, 16>; // column-major, as GL stores matrices

mat4 identity();
mat4 multiply(const mat4& a, const mat4& b);
mat4 look_at(vec3 eye, vec3 centre, vec3 up);
mat4 perspective(double fovy_degrees, double aspect, double near_plane, double far_plane);
mat4 frustum(double l, double r, double b, double t, double near_plane, double far_plane);
mat4 ortho(double l, double r, double b, double t, double near_plane, double far_plane);
mat4 translation(vec3 t);
mat4 rotation(double degrees, vec3 axis);
vec3 transform(const mat4& m, vec3 v);

// Window position (pixels from the bottom-left corner) and depth in [0, 1]
// of a world point seen through projection * modelview in a w x h viewport.
vec3 to_window(const mat4& projection, const mat4& modelview, vec3 point, int w, int h);
