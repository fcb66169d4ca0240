/*
 * Carries a world point forward through the modelview, the projection, the divide by w and the
 * viewport, and runs a window pixel with a depth back to the point it came from. trace_point fills
 * a point_stages, which the text functions turn into panel lines and outside reads for its cut
 * flags. The trace keeps no state of its own, so the same frame and viewport give the same stages.
 */
#include "director/pipeline/point_trace.h"

#include "director/numbers/formatted.h"
#include "director/model/layout.h"

// Both tables are indexed as point_stages::cut is: 2 * axis for the lower plane, 2 * axis + 1 for
// the upper. check_planes compares lower-cased words with these names, so they must stay lower
// case.
const char* const CLIP_PLANE_NAMES[6] = {"left", "right", "bottom", "top", "near", "far"};
const char* const CLIP_PLANE_TESTS[6] = {"x < -w", "x > w", "y < -w", "y > w", "z < -w", "z > w"};

namespace {

// Matrices are column-major, m[4 * column + row]. out must not be the same array as in, since each
// later row still reads all of in.
void times(const matrix& m, const double in[4], double out[4])
{
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

std::string numbers(const double* v, int n)
{
    return n == 3 ? formatted("(%.6g, %.6g, %.6g)", tidy(v[0]), tidy(v[1]), tidy(v[2]))
                  : formatted("(%.6g, %.6g, %.6g, %.6g)", tidy(v[0]), tidy(v[1]), tidy(v[2]), tidy(v[3]));
}

// The planes that cut it, each with its test.
std::string cutting_planes(const point_stages& p)
{
    std::string planes;
    for (int k = 0; k < 6; ++k)
        if (p.cut[k]) planes += formatted("%s%s (%s)", planes.empty() ? "" : ", ", CLIP_PLANE_NAMES[k], CLIP_PLANE_TESTS[k]);
    return planes;
}

std::string clip_line(const point_stages& p)
{
    const char* behind = p.clip[3] < 0.0 ? "; w < 0: it is behind the eye, where every plane test turns over" : "";
    if (!outside(p))
        return formatted("clip %s: the projection took it there%s; inside: -w <= x, y, z <= w", numbers(p.clip, 4).c_str(),
                         behind);
    return formatted("clip %s: the projection took it there%s; outside, cut by the %s plane: GL clips it here",
                     numbers(p.clip, 4).c_str(), behind, cutting_planes(p).c_str());
}

std::string ndc_line(const point_stages& p)
{
    // With w = 0 trace_point returns before the divide and leaves ndc and window at zero; those
    // zeros are no position, so they are not printed.
    if (p.clip[3] == 0.0) return "NDC (none): w = 0, in the eye's plane: no divide";
    const char* note = p.clip[3] < 0.0 ? "; from behind the eye it flips through it" : outside(p) ? "; outside the cube" : "";
    return formatted("NDC %s: the divide by w took it there%s", numbers(p.ndc, 3).c_str(), note);
}

std::string window_line(const point_stages& p, const viewport_box& v)
{
    if (p.clip[3] == 0.0) return "window (none)";
    return formatted("window %s: the viewport (%d, %d, %d, %d) took it there%s", numbers(p.window, 3).c_str(), v.x, v.y,
                     v.width, v.height, outside(p) ? "; not drawn" : "");
}

} // namespace

viewport_box view_viewport()
{
    const picture_box b = view_box();
    return {b.x, b.y, b.width, b.height};
}

point_stages trace_point(const captured_frame& frame, const vector3& world, const viewport_box& v)
{
    point_stages p{};
    const double w[4] = {world.x, world.y, world.z, 1.0};
    for (int i = 0; i < 3; ++i) p.world[i] = w[i];
    times(frame.scenery_modelview, w, p.eye);
    times(frame.projection, p.eye, p.clip);
    const double cw = p.clip[3];
    // Tested before the divide, so the flags hold for w <= 0 too. With w = -2 and x = 0, both 0 <
    // 2 and 0 > -2 are true: left and right both cut, and a point behind the eye comes out as
    // outside.
    for (int axis = 0; axis < 3; ++axis) {
        p.cut[2 * axis] = p.clip[axis] < -cw;
        p.cut[2 * axis + 1] = p.clip[axis] > cw;
    }
    if (cw == 0.0) return p;
    for (int i = 0; i < 3; ++i) p.ndc[i] = p.clip[i] / cw;
    // NDC -1 to 1 spans the viewport: with x = 0 and width = 800, an NDC x of -0.5 gives 800 * 0.5
    // / 2 = 200. Depth goes to 0 to 1 in the same way.
    p.window[0] = v.x + v.width * (p.ndc[0] + 1.0) / 2.0;
    p.window[1] = v.y + v.height * (p.ndc[1] + 1.0) / 2.0;
    p.window[2] = (p.ndc[2] + 1.0) / 2.0;
    return p;
}

bool outside(const point_stages& p)
{
    for (bool cut : p.cut)
        if (cut) return true;
    return false;
}

std::vector<std::string> point_trace_text(const captured_frame& frame, const vector3& world,
                                          const viewport_box& viewport)
{
    const point_stages p = trace_point(frame, world, viewport);
    std::vector<std::string> lines;
    lines.reserve(6);
    lines.emplace_back("Point followed (click for another, P to type one, X: none):");
    lines.push_back(formatted("world %s: the point", numbers(p.world, 3).c_str()));
    lines.push_back(formatted("eye %s: the modelview took it there", numbers(p.eye, 3).c_str()));
    lines.push_back(clip_line(p));
    lines.push_back(ndc_line(p));
    lines.push_back(window_line(p, viewport));
    return lines;
}

bool unproject_through(const matrix& to_clip, const viewport_box& v, double x, double y, double depth, vector3& out)
{
    matrix back;
    if (!invert(to_clip, back)) return false;
    // Undoes the viewport step of trace_point: pixel 200 of 800 gives 2 * 200 / 800 - 1 = -0.5.
    const double ndc[4] = {2.0 * (x - v.x) / v.width - 1.0, 2.0 * (y - v.y) / v.height - 1.0, 2.0 * depth - 1.0, 1.0};
    double h[4];
    times(back, ndc, h);
    // A zero here means a point at infinity, with no position to give. out is left untouched
    // whenever this returns false.
    if (h[3] == 0.0) return false;
    out = {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
    return true;
}

bool unproject(const captured_frame& frame, const viewport_box& v, double x, double y, double depth, vector3& world)
{
    return unproject_through(matrix_product(frame.projection, frame.scenery_modelview), v, x, y, depth, world);
}
