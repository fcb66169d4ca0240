#include "director/app/frame.h"

#include <GL/glut.h>

#include "core/state.h"
#include "director/app/callbacks.h"
#include "director/exercises/exercise_mode.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/pipeline/point_marks.h"
#include "director/pipeline/swapped_order.h"
#include "director/seam/world_camera.h"
#include "render/scene.h"

frame_values derived;

// This program's camera routine: whichever of the two is chosen.
void set_viewpoint()
{
    if (model.reduced_routine) {
        set_viewpoint_basic();
    } else {
        set_viewpoint_full();
    }
}

namespace {

// The camera routine under the program's own projection, as its display
// draws it.
void program_view()
{
    set_projection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    set_viewpoint();
}

// Where the view your camera was taken from puts the car: its camera
// routine recorded, not drawn, with the car where it is now.
matrix your_car;

void your_view()
{
    draw_from_camera(model.yours.drawn, &your_car);
}

} // namespace

captured_frame capture_view(bool draw, int left)
{
    if (draw) glViewport(left, 0, left_width(), row_height());
    const int calls_drawn = model.step > 0 ? model.step : -1;
    if (!model.yours.on) return record(program_view, draw, calls_drawn);
    const int shown = view;
    view = model.yours.car_view;
    your_car = car_in_world(record(program_view, false));
    view = shown;
    return record(your_view, draw, calls_drawn);
}

void director_display()
{
    draw_director_frame();
    glutSwapBuffers();
}

bool overview_shown()
{
    return !(model.exercises.on && model.exercises.show_target) && !swapped_order_shown();
}

// Input has changed the model; the view is drawn and captured, the values
// that follow from it are brought up to date, and the rest is drawn from
// them.
void draw_director_frame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_view();
    update_derived();
    if (model.point.on) draw_point_in_view(derived.captured, model.point.at);
    if (overview_shown()) {
        draw_overview();
    } else if (model.exercises.on && model.exercises.show_target) {
        draw_target();
    } else {
        draw_swapped_order();
    }
    draw_panel();
}

// The left of the row below the panel: the frame exactly as viewpoint_drive
// draws it in a window of that size, or your camera's, watched by the seam.
void draw_view()
{
    derived.captured = capture_view(true);
}

// A tick of the program, unless the car is paused; frames go on either way.
void director_idle()
{
    if (model.paused) {
        glutPostRedisplay();
    } else {
        drive();
    }
}

// The program's own state describes the view: the pointer mapping and the
// projection use its size.
void director_reshape(int w, int h)
{
    model.window.width = w;
    model.window.height = h;
    win_width = left_width();
    win_height = row_height();
    glViewport(0, 0, win_width, win_height);
    set_projection();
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
