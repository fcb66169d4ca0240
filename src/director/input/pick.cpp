/*
 * Both picks hand depth_under a routine that draws the scene, then carry the pixel and the depth
 * found there back to the world. The view's pick captures a new frame as it draws; the overview's
 * reuses derived.captured and has one more mapping to undo.
 */
#include "director/input/pick.h"

#include <GL/gl.h>

#include "director/platform/platform.h"
#include "director/frame/frame.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/overview/overview_scene.h"
#include "director/pipeline/point_trace.h"
#include "director/capture/capture.h"
#include "director/overview/overview_pick.h"

bool scene_point_at(int x, int y, vector3& world)
{
    captured_frame frame;
    float depth = 1.0f;
    const auto draw = [&frame] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame = capture_view(true);
    };
    if (!depth_under(x, y, draw, depth) || !frame.scenery_drawn) return false;
    return unproject(frame, view_viewport(), x + 0.5, y + 0.5, depth, world);
}

bool overview_point_at(int x, int y, vector3& world)
{
    const captured_frame& frame = derived.captured;
    matrix to_clip{};
    float depth = 1.0f;
    const auto draw = [&to_clip] { to_clip = draw_overview_scene(derived.captured); };
    // Only the depth is read past the left half: with left_width() at 400, x = 10 reads at 410,
    // while the unprojection keeps 10.
    if (!frame.scenery_drawn || !depth_under(left_width() + x, y, draw, depth)) return false;
    vector3 shown;
    if (!unproject_through(to_clip, {0, 0, overview_width(), row_height()}, x + 0.5, y + 0.5, depth, shown))
        return false;
    return overview_space_to_world(frame, shown, world);
}
