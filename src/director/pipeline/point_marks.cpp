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

namespace {

const double MARK_PIXELS = 6.0, EDGE_PIXELS = 10.0, ARROW_PIXELS = 24.0, HEAD_PIXELS = 8.0, RING_PIXELS = 8.0;
const int WORDS_PADDING = 3;

// Pairs of points as lines, on a wide pale halo.
void lines(const vector3* ends, int n)
{
    for (int pass = 0; pass < 2; ++pass) {
        glLineWidth(pass == 0 ? 4.0f : 2.0f);
        glColor3fv(pass == 0 ? HALO_COLOUR : POINT_COLOUR);
        glBegin(GL_LINES);
        for (int i = 0; i < n; ++i) glVertex3d(ends[i].x, ends[i].y, ends[i].z);
        glEnd();
    }
    glLineWidth(1.0f);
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
    glBegin(GL_QUADS);
    glVertex3d(x0, y0, 0.0);
    glVertex3d(x0 + w, y0, 0.0);
    glVertex3d(x0 + w, y0 + h, 0.0);
    glVertex3d(x0, y0 + h, 0.0);
    glEnd();
    glColor3fv(POINT_COLOUR);
    glLineWidth(2.0f);
    glBegin(GL_LINE_LOOP);
    glVertex3d(x0, y0, 0.0);
    glVertex3d(x0 + w, y0, 0.0);
    glVertex3d(x0 + w, y0 + h, 0.0);
    glVertex3d(x0, y0 + h, 0.0);
    glEnd();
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
    const double t = std::min(dx == 0.0 ? INFINITY : (cx - EDGE_PIXELS) / std::fabs(dx),
                              dy == 0.0 ? INFINITY : (cy - EDGE_PIXELS) / std::fabs(dy));
    const vector3 tip{cx + dx * t, cy + dy * t, 0};
    const vector3 back{tip.x - dx * ARROW_PIXELS, tip.y - dy * ARROW_PIXELS, 0};
    const vector3 left{tip.x - (dx + dy) * HEAD_PIXELS, tip.y - (dy - dx) * HEAD_PIXELS, 0};
    const vector3 right{tip.x - (dx - dy) * HEAD_PIXELS, tip.y - (dy + dx) * HEAD_PIXELS, 0};
    const vector3 ends[6] = {back, tip, left, tip, right, tip};
    lines(ends, 6);
}

} // namespace

view_mark view_mark_of(const point_stages& p)
{
    if (p.clip[3] < 0.0) return view_mark::behind;
    if (!(p.clip[3] > 0.0)) return view_mark::eye_plane;
    if (p.cut[0] || p.cut[1] || p.cut[2] || p.cut[3]) return view_mark::off_the_side;
    return p.cut[4] || p.cut[5] ? view_mark::cut : view_mark::lands;
}

void draw_point_in_view(const captured_frame& frame, const vector3& world)
{
    if (!frame.scenery_drawn) return;
    const viewport_box v = view_viewport();
    const point_stages p = trace_point(frame, world, v);
    glViewport(v.x, v.y, v.width, v.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, v.width, 0.0, v.height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    const vector3 lands{p.window[0] - v.x, p.window[1] - v.y, 0};
    switch (view_mark_of(p)) {
    case view_mark::lands:
        cross(lands, MARK_PIXELS);
        break;
    case view_mark::cut:
        ring(lands, RING_PIXELS);
        break;
    case view_mark::off_the_side:
        arrow(v, p.clip[0] * v.width, p.clip[1] * v.height);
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
        if (p.clip[3] > 0.0) {
            // After the divide the lines through the eye run along z.
            const vector3 at = from_array(p.ndc), ends[2] = {{at.x, at.y, -1}, {at.x, at.y, 1}};
            lines(ends, 2);
            cross(at, 0.05);
        }
    } else {
        const bool eye_frame = model.overview.space == overview_space::eye;
        const vector3 eye = eye_frame ? vector3{0, 0, 0} : camera_in_world(frame).eye;
        const vector3 at = eye_frame ? transform_point(frame.scenery_modelview, world) : world;
        const vector3 ends[2] = {eye, eye + (at - eye) * 1.5};
        lines(ends, 2);
        cross(at, size);
    }
    glEnable(GL_DEPTH_TEST);
}
