#include "director/pipeline/point_marks.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "director/model/model.h"
#include "director/model/palette.h"
#include "director/pipeline/point_trace.h"
#include "director/seam/world_camera.h"
#include "director/numbers/gl_out.h"

namespace {

const double MARK_PIXELS = 6.0, EDGE_PIXELS = 10.0, ARROW_PIXELS = 24.0, HEAD_PIXELS = 8.0;

// Pairs of points as lines, on a wide pale halo.
void lines(const vector3* ends, int n)
{
    for (int pass = 0; pass < 2; ++pass) {
        glLineWidth(pass == 0 ? 4.0f : 2.0f);
        glColor3fv(pass == 0 ? HALO_COLOUR : POINT_COLOUR);
        begin_drawing(GL_LINES);
        for (int i = 0; i + 1 < n; i += 2) send_line(ends[i], ends[i + 1]);
        end_drawing();
    }
    glLineWidth(1.0f);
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
    const bool in_picture = p.clip[3] > 0.0 && !p.cut[0] && !p.cut[1] && !p.cut[2] && !p.cut[3];
    if (in_picture) {
        cross({p.window[0] - v.x, p.window[1] - v.y, 0}, MARK_PIXELS);
    } else {
        // Behind the eye the divide turns the point over: its side is that
        // of clip x and y, which keep the eye's.
        arrow(v, p.clip[0] * v.width, p.clip[1] * v.height);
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
