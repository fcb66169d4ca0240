/*
 * Follows one world point through the stages GL puts it through (modelview, projection, divide by
 * w, viewport) and words each stage as a line. trace_point fills a point_stages with the numbers
 * and the six plane tests; point_trace_text hands that one result to the line builders, which only
 * read it. unproject goes the other way, from a place in the window and a depth back to the world.
 */
#include "director/point_trace.h"

#include "director/formatted.h"
#include "director/layout.h"

// Plane k has its test at cut[k], two to an axis with the lower bound first; this order and that
// of PLANE_TESTS must both keep to it.
const char* const CLIP_PLANE_NAMES[6] = {"left", "right", "bottom", "top", "near", "far"};

namespace {

const char* const PLANE_TESTS[6] = {"x < -w", "x > w", "y < -w", "y > w", "z < -w", "z > w"};

// The matrix is held by columns: element (row, column) is m[4 * column + row]. in and out must be
// different arrays, since each row reads the whole of in.
void times(const matrix& m, const double in[4], double out[4])
{
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

std::string numbers(const double* v, int n)
{
    std::string out = "(";
    for (int i = 0; i < n; ++i) out += formatted(i ? ", %.6g" : "%.6g", tidy(v[i]));
    return out + ")";
}

std::string clip_line(const point_stages& p)
{
    std::string line = "clip " + numbers(p.clip, 4) + ": the projection took it there";
    if (p.clip[3] < 0.0) line += "; w < 0: it is behind the eye, where every plane test turns over";
    if (!outside(p)) return line + "; inside: -w <= x, y, z <= w";
    std::string planes;
    for (int k = 0; k < 6; ++k)
        if (p.cut[k]) planes += std::string(planes.empty() ? "" : ", ") + CLIP_PLANE_NAMES[k] + " (" + PLANE_TESTS[k] + ")";
    return line + "; outside, cut by the " + planes + " plane: GL clips it here";
}

std::string ndc_line(const point_stages& p)
{
    if (p.clip[3] == 0.0) return "NDC (none): w = 0, in the eye's plane: no divide";
    std::string line = "NDC " + numbers(p.ndc, 3) + ": the divide by w took it there";
    if (p.clip[3] < 0.0) line += "; from behind the eye it flips through it";
    else if (outside(p)) line += "; outside the cube";
    return line;
}

std::string window_line(const point_stages& p, const viewport_box& v)
{
    if (p.clip[3] == 0.0) return "window (none)";
    return "window " + numbers(p.window, 3) +
           formatted(": the viewport (%d, %d, %d, %d) took it there", v.x, v.y, v.width, v.height) +
           (outside(p) ? "; not drawn" : "");
}

} // namespace

viewport_box view_viewport()
{
    return {0, 0, left_width(), row_height()};
}

point_stages trace_point(const captured_frame& frame, const vector3& world, const viewport_box& v)
{
    point_stages p{};
    const double w[4] = {world.x, world.y, world.z, 1.0};
    for (int i = 0; i < 3; ++i) p.world[i] = w[i];
    times(frame.scenery_modelview, w, p.eye);
    times(frame.projection, p.eye, p.clip);
    const double cw = p.clip[3];
    for (int axis = 0; axis < 3; ++axis) {
        // Tested before the divide, on clip coordinates. With w below 0 the two bounds cross and
        // at least one test of each axis holds: for w = -2, x = 0 is both below 2 and above -2.
        p.cut[2 * axis] = p.clip[axis] < -cw;
        p.cut[2 * axis + 1] = p.clip[axis] > cw;
    }
    // With no divide possible, ndc and window keep the zeros of p{}; the line builders look at
    // clip[3] before they print them.
    if (cw == 0.0) return p;
    for (int i = 0; i < 3; ++i) p.ndc[i] = p.clip[i] / cw;
    // For a box of (0, 0, 400, 300), NDC (0.5, 0, 0) lands at 300, 150 with depth 0.5.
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
    return {
        "Point followed (click the view for another, x: none):",
        "world " + numbers(p.world, 3) + ": the point",
        "eye " + numbers(p.eye, 3) + ": the modelview took it there",
        clip_line(p),
        ndc_line(p),
        window_line(p, viewport),
    };
}

bool unproject(const captured_frame& frame, const viewport_box& v, double x, double y, double depth, vector3& world)
{
    matrix back;
    if (!invert(matrix_product(frame.projection, frame.scenery_modelview), back)) return false;
    const double ndc[4] = {2.0 * (x - v.x) / v.width - 1.0, 2.0 * (y - v.y) / v.height - 1.0, 2.0 * depth - 1.0, 1.0};
    double h[4];
    times(back, ndc, h);
    // The inverse gives homogeneous coordinates, so their own w has to be divided out; on false,
    // world is left as it was.
    if (h[3] == 0.0) return false;
    world = {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
    return true;
}
