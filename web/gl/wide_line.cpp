#include "gl/wide_line.h"

#include <array>
#include <cmath>

namespace wide_line {

namespace {

// The vector e with projection e = (x, y, 0, 0); false for a projection
// that cannot be undone.
bool undone(const matrix_stack::matrix& p, double x, double y, clip::vertex& e)
{
    const double rhs[4] = {x, y, 0.0, 0.0};
    std::array<float, 4> solved;
    if (!matrix_stack::solve(p, false, rhs, solved)) return false;
    e = {solved[0], solved[1], solved[2], solved[3]};
    return true;
}

clip::vertex projected(const matrix_stack::matrix& p, const clip::vertex& v)
{
    clip::vertex c{};
    for (int i = 0; i < 4; ++i) c[i] = p[i] * v[0] + p[4 + i] * v[1] + p[8 + i] * v[2] + p[12 + i] * v[3];
    return c;
}

} // namespace

// A pixel is 2 / w of normalized device coordinates across, 2 / h up; in
// clip coordinates, that times w.
bool steps_for(const matrix_stack::matrix& projection, int w, int h, pixel_steps& steps)
{
    steps.half_w = w / 2.0;
    steps.half_h = h / 2.0;
    return w > 0 && h > 0 && undone(projection, 2.0 / w, 0.0, steps.across) &&
           undone(projection, 0.0, 2.0 / h, steps.up);
}

void widen(const clip::vertex& a, const clip::vertex& b, const matrix_stack::matrix& projection,
           const pixel_steps& steps, float width, clip::vertex out[6])
{
    const clip::vertex ca = projected(projection, a), cb = projected(projection, b);
    const double across = (cb[0] / cb[3] - ca[0] / ca[3]) * steps.half_w;
    const double up = (cb[1] / cb[3] - ca[1] / ca[3]) * steps.half_h;
    const clip::vertex& step = std::fabs(across) >= std::fabs(up) ? steps.up : steps.across;
    const float half = width / 2.0f;
    clip::vertex corner[4]; // a one side, a the other, then b
    for (int k = 0; k < 4; ++k) {
        const clip::vertex& end = k < 2 ? a : b;
        const float side = (k % 2 ? half : -half) * (k < 2 ? ca[3] : cb[3]);
        corner[k] = end;
        for (int i = 0; i < 4; ++i) corner[k][i] = end[i] + side * step[i];
    }
    const int order[6] = {0, 2, 3, 0, 3, 1};
    for (int k = 0; k < 6; ++k) out[k] = corner[order[k]];
}

} // namespace wide_line
