/*
 * Shows how far the stepping through a frame's recorded calls has come, as text and as axes drawn
 * in the overview. The functions all take their step from step_shown, so the label, the panel and
 * the axes agree on one call. Step n means that the first n calls have been made, so the call
 * reached is calls[n - 1] and its after matrix is the modelview shown; step 0 means no stepping.
 */
#include "director/pipeline/routine_steps.h"

#include <GL/gl.h>

#include <algorithm>

#include "director/numbers/formatted.h"
#include "director/model/model.h"
#include "director/model/palette.h"
#include "director/seam/world_camera.h"
#include "director/numbers/gl_out.h"
#include "director/drawing/halo.h"

// Clamped because a frame may hold fewer calls than model.step: step 9 in a frame of 6 calls shows
// 6, and a frame without calls shows 0.
int step_shown(const captured_frame& frame)
{
    return std::min(model.step, static_cast<int>(frame.calls.size()));
}

bool drawn_so_far(const captured_frame& frame, call_kind drawing)
{
    const int step = step_shown(frame);
    // When not stepping, the picture is whole, so this is true without a look at the calls.
    if (step == 0) return true;
    for (int k = 0; k < step; ++k)
        if (frame.calls[k].kind == drawing) return true;
    return false;
}

std::string call_text(const camera_call& call)
{
    const double* a = call.args;
    switch (call.kind) {
    case call_kind::rotate:
        return formatted("glRotatef(%g, %g, %g, %g)", tidy(a[0]), tidy(a[1]), tidy(a[2]), tidy(a[3]));
    case call_kind::translate:
        return formatted("glTranslatef(%g, %g, %g)", tidy(a[0]), tidy(a[1]), tidy(a[2]));
    case call_kind::look_at:
        return formatted("gluLookAt(%g, %g, %g,  %g, %g, %g,  %g, %g, %g)", tidy(a[0]), tidy(a[1]), tidy(a[2]),
                         tidy(a[3]), tidy(a[4]), tidy(a[5]), tidy(a[6]), tidy(a[7]), tidy(a[8]));
    case call_kind::draw_car:
        return "draw_car()";
    case call_kind::draw_scenery:
        return "draw_scenery()";
    case call_kind::scale:
        return formatted("glScalef(%g, %g, %g)", tidy(a[0]), tidy(a[1]), tidy(a[2]));
    case call_kind::push:
        return "glPushMatrix()";
    case call_kind::pop:
        return "glPopMatrix()";
    case call_kind::load_identity:
        return "glLoadIdentity()";
    }
    return "";
}

// Needs a step of at least 1, since step 0 has no call to index; draw_step_axes returns true only
// in that case. gluLookAt goes without its nine arguments to keep the label short.
std::string step_label(const captured_frame& frame)
{
    const int step = step_shown(frame);
    const camera_call& call = frame.calls[step - 1];
    return formatted("after %d: %s", step, call.kind == call_kind::look_at ? "gluLookAt" : call_text(call).c_str());
}

std::vector<std::string> step_text(const captured_frame& frame)
{
    const int step = step_shown(frame);
    if (step == 0) return {};
    const camera_call& call = frame.calls[step - 1];
    std::vector<std::string> lines{formatted("Step %d of %zu: %s; g: next, G: whole routine. Modelview so far:", step,
                                             frame.calls.size(), call_text(call).c_str())};
    const matrix& m = call.after;
    // The matrix is stored by columns, so a row takes every fourth element. After a lone
    // glTranslatef(2, 0, -5) on the identity, the last column reads 2, 0, -5, 1.
    for (int row = 0; row < 4; ++row)
        lines.push_back(formatted("[ %10.6g %10.6g %10.6g %10.6g ]", tidy(m[row]), tidy(m[4 + row]), tidy(m[8 + row]),
                                  tidy(m[12 + row])));
    return lines;
}

bool draw_step_axes(const captured_frame& frame, vector3& label_at)
{
    const int step = step_shown(frame);
    if (step == 0 || model.overview.space == overview_space::ndc || !frame.scenery_drawn) return false;
    // after takes the call's own frame to eye coordinates, which is already right for the eye's
    // space.
    matrix to_shown = frame.calls[step - 1].after;
    if (model.overview.space == overview_space::world) {
        matrix to_world;
        // For the world, the inverse of the scenery's modelview goes on the left, to apply last:
        // call's frame to eye, then eye to world. Where after equals the scenery's modelview, the
        // two cancel and the axes stand at the world's origin.
        if (!invert(frame.scenery_modelview, to_world)) return false;
        to_shown = matrix_product(to_world, to_shown);
    }
    // A fifth of the region's radius, so the axes keep their proportion to the scene: radius 50
    // gives 10. The length is measured in the call's frame, so a scale among the calls stretches
    // the drawn axes.
    const double length = overview_region(frame).radius / 5.0;
    const vector3 origin = transform_point(to_shown, {0, 0, 0});
    const float* const colours[3] = {RIGHT_COLOUR, UP_COLOUR, BACK_COLOUR};
    // Without the depth test the scene cannot hide the axes. It is switched on again below, for
    // whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    draw_on_halo(3.0f, [&](bool halo) {
        begin_drawing(GL_LINES);
        for (int axis = 0; axis < 3; ++axis) {
            vector3 unit;
            (axis == 0 ? unit.x : axis == 1 ? unit.y : unit.z) = length;
            const vector3 end = transform_point(to_shown, unit);
            glColor3fv(on_halo(halo, colours[axis]));
            send_line(origin, end);
        }
        end_drawing();
    });
    glEnable(GL_DEPTH_TEST);
    // Set only on success; where this returns false, label_at keeps its old value and must not be
    // used.
    label_at = origin;
    return true;
}
