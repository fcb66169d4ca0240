// Cutting primitives down to the side of planes they may be drawn on, as GL
// clips them before it divides by w: a point, a segment or a convex polygon,
// in homogeneous coordinates, loses what lies on the wrong side of any plane,
// and a new vertex is made where an edge crosses one, its colour taken
// between the ends' in the same proportion as its place.
#pragma once

#include <array>

namespace clip {

// x, y, z, w, then red, green, blue, alpha.
using vertex = std::array<float, 8>;

// Keeps the points where a x + b y + c z + d w >= least.
struct plane {
    std::array<float, 4> abcd;
    float least;
};

// One vertex is a point, two a segment, more a convex polygon, whose
// vertices stay in their order; each plane may add one vertex to a polygon.
const int MOST_PLANES = 7, MOST_VERTICES = 3 + MOST_PLANES;
struct shape {
    vertex v[MOST_VERTICES];
    int n;
};

// A shape cut away entirely is left with no vertices. At most MOST_PLANES
// planes.
void keep_inside(shape& s, const plane* planes, int count);

} // namespace clip
