#include "director/frame/frame.h"

#include <GL/glut.h>

#include "core/state.h"
#include "director/exercises/exercise_mode.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/pipeline/point_marks.h"
#include "director/pipeline/swapped_order.h"
#include "director/seam/world_camera.h"
#include "render/scene.h"
#include "director/capture/capture.h"
#include "director/frame/derived.h"
#include "director/overview/overview.h"
#include "director/platform/platform.h"

// Input has changed the model; the view is drawn and captured (with, in an
// exercise, the score, which draws the target to read the difference from
// it), the values that follow from them are brought up to date, and the
// rest is drawn from them.
void draw_director_frame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_view();
    if (model.exercises.on) update_score();
    update_derived();
    if (overview_shown()) {
        draw_overview();
        if (swapped_order_shown()) draw_swapped_order();
    } else {
        draw_target();
    }
    // After the overview, which notes its labels afresh: the view's mark
    // may be words, noted with them.
    if (model.point.on) draw_point_in_view(derived.captured, model.point.at);
    draw_panel();
}

// The left of the row below the panel: the frame exactly as viewpoint_drive
// draws it in a window of that size, or your camera's, watched by the seam.
void draw_view()
{
    if (model.exercises.on) clear_picture_half(false);
    derived.captured = capture_view(true);
}

// Double-buffered, GL reads from the back buffer unless told otherwise.
std::vector<unsigned char> frame_pixels()
{
    draw_director_frame();
    glFinish();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(model.window.width) * model.window.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, model.window.width, model.window.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
