#include "director/app/window.h"

#include <GL/glut.h>

#include "core/state.h"
#include "director/frame/frame.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/camera/your_camera.h"
#include "director/numbers/gl_out.h"

void director_display()
{
    draw_director_frame();
    glutSwapBuffers();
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
    fix_view_aspect(exercise_aspect());
    send_viewport(0, 0, win_width, win_height);
    set_projection();
}
