#include "director/pipeline/point_marks.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "director/model/frame_values.h"
#include "director/model/model.h"
#include "director/platform/platform.h"
#include "director/model/palette.h"
#include "director/pipeline/point_trace.h"
#include "director/seam/world_camera.h"
#include "director/numbers/gl_out.h"
#include "director/drawing/halo.h"

namespace {

const double MARK_PIXELS = 6.0, EDGE_PIXELS = 10.0, ARROW_PIXELS = 24.0, HEAD_PIXELS = 8.0, RING_PIXELS = 8.0;
const int WORDS_PADDING = 3;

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

// A ring round where the point would land, for one that the near or far
// plane cuts: it is not drawn there.
void ring(const vector3& at, double radius)
{
    const int SIDES = 16;
    vector3 ends[2 * SIDES];
    for (int k = 0; k < SIDES; ++k) {
        const double a = k * 2.0 * PI_D / SIDES, b = (k + 1) * 2.0 * PI_D / SIDES;
        ends[2 * k] = at + vector3{radius * std::cos(a), radius * std::sin(a), 0};
        ends[2 * k + 1] = at + vector3{radius * std::cos(b), radius * std::sin(b), 0};
    }
    lines(ends, 2 * SIDES);
}

// Words on a pale ground in the middle of the view, for a point that has no
// place in the picture nor a way to it: behind the eye, or in its plane.
// Noted with the overview's labels, for the page to write them.
void words(const viewport_box& v, const std::string& text)
{
    void* font = text_font();
    const int w = text_width(font, text) + 2 * WORDS_PADDING, h = text_height(font) + 2 * WORDS_PADDING;
    const int x0 = (v.width - w) / 2, y0 = (v.height - h) / 2;
    glColor3fv(LABEL_GROUND);
    begin_drawing(GL_QUADS);
    send_vertex(x0, y0, 0.0);
    send_vertex(x0 + w, y0, 0.0);
    send_vertex(x0 + w, y0 + h, 0.0);
    send_vertex(x0, y0 + h, 0.0);
    end_drawing();
    glColor3fv(POINT_COLOUR);
    glLineWidth(2.0f);
    begin_drawing(GL_LINE_LOOP);
    send_vertex(x0, y0, 0.0);
    send_vertex(x0 + w, y0, 0.0);
    send_vertex(x0 + w, y0 + h, 0.0);
    send_vertex(x0, y0 + h, 0.0);
    end_drawing();
    glLineWidth(1.0f);
    glColor3fv(TEXT_COLOUR);
    begin_text(font);
    text_at(x0 + WORDS_PADDING, y0 + WORDS_PADDING + 1, text);
    end_text();
    derived.labels.push_back({text, v.x + x0, v.y + y0, v.x + x0 + w, v.y + y0 + h, false});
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
    dx /= d;
    dy /= d;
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

marked_point view_mark_of(const captured_frame& frame, const vector3& world, const point_stages& p,
                          const viewport_box& v)
{
    marked_point m{};
    // A point so far that its clip coordinates, or the arrow's way in
    // pixels, overflow keeps its place and its side in them scaled down.
    m.scaled = !std::isfinite(std::hypot(p.clip[0] * v.width, p.clip[1] * v.height)) || !std::isfinite(p.clip[3]);
    std::copy(p.clip, p.clip + 4, m.clip);
    if (m.scaled) scaled_through(matrix_product(frame.projection, frame.scenery_modelview), world, m.clip);
    const double* c = m.clip;
    const double w = c[3];
    if (w < 0.0) m.mark = view_mark::behind;
    else if (!(w > 0.0)) m.mark = view_mark::eye_plane;
    else if (c[0] < -w || c[0] > w || c[1] < -w || c[1] > w) m.mark = view_mark::off_the_side;
    else m.mark = c[2] < -w || c[2] > w ? view_mark::cut : view_mark::lands;
    return m;
}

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
    const marked_point m = view_mark_of(frame, world, p, v);
    const double* c = m.clip;
    switch (m.mark) {
    case view_mark::lands:
    case view_mark::cut: {
        const vector3 lands = m.scaled ? vector3{v.width * (c[0] / c[3] + 1.0) / 2.0,
                                                 v.height * (c[1] / c[3] + 1.0) / 2.0, 0}
                                       : vector3{p.window[0] - v.x, p.window[1] - v.y, 0};
        if (m.mark == view_mark::lands) cross(lands, MARK_PIXELS);
        else ring(lands, RING_PIXELS);
        break;
    }
    case view_mark::off_the_side:
        arrow(v, c[0] * v.width, c[1] * v.height);
        break;
    case view_mark::behind:
        words(v, "point behind the eye");
        break;
    case view_mark::eye_plane:
        words(v, "point in the eye's plane");
        break;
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
