// One plane at a time, each edge of the shape in turn: the vertices on the
// kept side stay, and an edge that crosses the plane gives the point where
// it does. That point is taken from the edge's kept end, so that two
// triangles sharing the edge get the same one and no gap opens between them.
#include "gl/clip.h"

namespace clip {

namespace {

float distance(const plane& p, const vertex& v)
{
    return p.abcd[0] * v[0] + p.abcd[1] * v[1] + p.abcd[2] * v[2] + p.abcd[3] * v[3] - p.least;
}

void cut(shape& s, const plane& p)
{
    const shape was = s;
    s.n = 0;
    for (int i = 0; i < was.n; ++i) {
        const vertex& a = was.v[i];
        const vertex& b = was.v[(i + 1) % was.n];
        const float da = distance(p, a), db = distance(p, b);
        if (da >= 0) s.v[s.n++] = a;
        // A segment has one edge, from its first end to its second.
        if ((da >= 0) == (db >= 0) || (was.n == 2 && i == 1)) continue;
        const vertex& in = da >= 0 ? a : b;
        const vertex& out = da >= 0 ? b : a;
        const float t = distance(p, in) / (distance(p, in) - distance(p, out));
        vertex& crossing = s.v[s.n++];
        for (std::size_t k = 0; k < crossing.size(); ++k) crossing[k] = in[k] + t * (out[k] - in[k]);
    }
}

} // namespace

void keep_inside(shape& s, const plane* planes, int count)
{
    for (int k = 0; k < count && s.n > 0; ++k) cut(s, planes[k]);
}

} // namespace clip
