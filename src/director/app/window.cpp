#include "director/app/window.h"

#include <GL/glut.h>

#include "core/state.h"
#include "director/frame/frame.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/camera/your_camera.h"
#include "director/numbers/gl_out.h"
#include "director/platform/platform.h"

namespace {

// The window cannot be seen: covered by others, or unmapped.
bool out_of_sight = false;
bool ticking = true; // as director_start_up leaves it

// Frames are asked for only while something moves: the car, in a window in
// sight. Otherwise nothing runs until input, a reshape or an expose asks
// for a frame, and the frame that follows decides again.
void tick_while_driving()
{
    const bool driving = !model.paused && !out_of_sight;
    if (driving == ticking) return;
    ticking = driving;
    glutIdleFunc(driving ? director_idle : nullptr);
}

} // namespace

void director_display()
{
    draw_director_frame();
    glutSwapBuffers();
    tick_while_driving();
    keep_progress();
}

// A tick of the program, which asks for a frame; none while the car is
// paused.
void director_idle()
{
    if (!model.paused) drive();
}

// The program's own state describes the view: the pointer mapping and the
// projection use its size; a frame of the new size is asked for.
void director_reshape(int w, int h)
{
    model.window.width = w;
    model.window.height = h;
    win_width = left_width();
    win_height = row_height();
    fix_view_aspect(exercise_aspect());
    send_viewport(0, 0, win_width, win_height);
    set_projection();
    glutPostRedisplay();
}

void director_window_status(int state)
{
    out_of_sight = state == GLUT_HIDDEN || state == GLUT_FULLY_COVERED;
    if (out_of_sight) tick_while_driving();
    else glutPostRedisplay();
}
