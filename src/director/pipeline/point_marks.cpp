#include "director/pipeline/point_marks.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "director/model/model.h"
#include "director/model/palette.h"
#include "director/pipeline/point_trace.h"
#include "director/seam/world_camera.h"
#include "director/numbers/gl_out.h"
#include "director/drawing/halo.h"

namespace {

const double MARK_PIXELS = 6.0, EDGE_PIXELS = 10.0, ARROW_PIXELS = 24.0, HEAD_PIXELS = 8.0;

// Pairs of points as lines, on a wide pale halo.
void lines(const vector3* ends, int n)
{
    draw_on_halo(2.0f, [&](bool halo) {
        glColor3fv(on_halo(halo, POINT_COLOUR));
        begin_drawing(GL_LINES);
        for (int i = 0; i + 1 < n; i += 2) send_line(ends[i], ends[i + 1]);
        end_drawing();
    });
}

void cross(const vector3& at, double size)
{
    const vector3 ends[6] = {at - vector3{size, 0, 0}, at + vector3{size, 0, 0}, at - vector3{0, size, 0},
                             at + vector3{0, size, 0}, at - vector3{0, 0, size}, at + vector3{0, 0, size}};
    lines(ends, 6);
}

// An arrow whose tip stands inside the view's edge, pointing the way the
// point lies from the middle of the picture.
void arrow(const viewport_box& v, double dx, double dy)
{
    const double d = std::hypot(dx, dy);
    if (!(d > 0.0)) {
        dx = 0.0;
        dy = -1.0;
    } else {
        dx /= d;
        dy /= d;
    }
    const double cx = v.width / 2.0, cy = v.height / 2.0;
    // A view too small for the edge's margin has the tip in its middle.
    const double t = std::max(0.0, std::min(dx == 0.0 ? INFINITY : (cx - EDGE_PIXELS) / std::fabs(dx),
                                            dy == 0.0 ? INFINITY : (cy - EDGE_PIXELS) / std::fabs(dy)));
    const vector3 tip{cx + dx * t, cy + dy * t, 0};
    const vector3 back{tip.x - dx * ARROW_PIXELS, tip.y - dy * ARROW_PIXELS, 0};
    const vector3 left{tip.x - (dx + dy) * HEAD_PIXELS, tip.y - (dy - dx) * HEAD_PIXELS, 0};
    const vector3 right{tip.x - (dx - dy) * HEAD_PIXELS, tip.y - (dy + dx) * HEAD_PIXELS, 0};
    const vector3 ends[6] = {back, tip, left, tip, right, tip};
    lines(ends, 6);
}

// The point carried by `m` with every number first divided by its largest
// coordinate (1 at least): the same point in homogeneous coordinates, with
// nothing overflowing on the way, whatever point the state text took.
void scaled_through(const matrix& m, const vector3& world, double out[4])
{
    const double s = std::max({1.0, std::fabs(world.x), std::fabs(world.y), std::fabs(world.z)});
    const double in[4] = {world.x / s, world.y / s, world.z / s, 1.0 / s};
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
}

bool finite(const vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The point h names, divided by its w (above 0); one too far for double
// arithmetic stands in along the same line 1e300 away, as far past single
// precision, so drawn alike: clamped.
vector3 divided(const double h[4])
{
    const vector3 v{h[0] / h[3], h[1] / h[3], h[2] / h[3]};
    if (finite(v)) return v;
    const vector3 line{h[0], h[1], h[2]};
    return line * (1e300 / std::max({std::fabs(line.x), std::fabs(line.y), std::fabs(line.z)}));
}

} // namespace

void draw_point_in_view(const captured_frame& frame, const vector3& world)
{
    if (!frame.scenery_drawn) return;
    const viewport_box v = view_viewport();
    const point_stages p = trace_point(frame, world, v);
    send_viewport(v.x, v.y, v.width, v.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    send_flat(v.width, v.height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    // A point so far that its clip coordinates, or the arrow's way in
    // pixels, overflow keeps its place and its side in them scaled down.
    const bool overflows = !std::isfinite(std::hypot(p.clip[0] * v.width, p.clip[1] * v.height)) ||
                           !std::isfinite(p.clip[3]);
    double clip[4] = {p.clip[0], p.clip[1], p.clip[2], p.clip[3]};
    if (overflows) scaled_through(matrix_product(frame.projection, frame.scenery_modelview), world, clip);
    const bool in_picture = clip[3] > 0.0 && !(clip[0] < -clip[3]) && !(clip[0] > clip[3]) &&
                            !(clip[1] < -clip[3]) && !(clip[1] > clip[3]);
    if (in_picture) {
        const double x = overflows ? v.width * (clip[0] / clip[3] + 1.0) / 2.0 : p.window[0] - v.x;
        const double y = overflows ? v.height * (clip[1] / clip[3] + 1.0) / 2.0 : p.window[1] - v.y;
        cross({x, y, 0}, MARK_PIXELS);
    } else {
        // Behind the eye the divide turns the point over: its side is that
        // of clip x and y, which keep the eye's.
        arrow(v, clip[0] * v.width, clip[1] * v.height);
    }
    glEnable(GL_DEPTH_TEST);
}

void draw_point_in_overview(const captured_frame& frame, const vector3& world)
{
    if (!frame.scenery_drawn) return;
    glDisable(GL_DEPTH_TEST);
    const double size = overview_region(frame).radius / 40.0;
    if (model.overview.space == overview_space::ndc) {
        const point_stages p = trace_point(frame, world, view_viewport());
        double clip[4] = {p.clip[0], p.clip[1], p.clip[2], p.clip[3]};
        if (!finite(from_array(p.ndc)))
            scaled_through(matrix_product(frame.projection, frame.scenery_modelview), world, clip);
        if (clip[3] > 0.0) {
            // After the divide the lines through the eye run along z.
            const vector3 at = finite(from_array(p.ndc)) ? from_array(p.ndc) : divided(clip);
            const vector3 ends[2] = {{at.x, at.y, -1}, {at.x, at.y, 1}};
            lines(ends, 2);
            cross(at, 0.05);
        }
    } else {
        const bool eye_frame = model.overview.space == overview_space::eye;
        const vector3 eye = eye_frame ? vector3{0, 0, 0} : camera_in_world(frame).eye;
        vector3 at = eye_frame ? transform_point(frame.scenery_modelview, world) : world;
        if (!finite(at)) {
            double h[4];
            scaled_through(frame.scenery_modelview, world, h);
            at = divided(h);
        }
        // Half as far again past the point; past the largest double, the
        // point itself, far past single precision all the same.
        const vector3 beyond = eye + (at - eye) * 1.5;
        const vector3 ends[2] = {eye, finite(beyond) ? beyond : at};
        lines(ends, 2);
        cross(at, size);
    }
    glEnable(GL_DEPTH_TEST);
}
