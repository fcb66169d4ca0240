#include <GL/glut.h>

#include "core/state.h"
#include "director/director.h"
#include "render/scene.h"

void director_display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_view();
    draw_overview();
    glutSwapBuffers();
}

// The left half: the frame exactly as viewpoint_drive draws it in a window
// of that size, watched by the seam.
void draw_view()
{
    glViewport(0, 0, left_width(), window_height);
    captured = captured_frame{};
    capturing = true;
    set_projection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    set_viewpoint();
    capturing = false;
}

// This program's camera routine: whichever of the two is chosen.
void set_viewpoint()
{
    if (reduced_routine) {
        set_viewpoint_basic();
    } else {
        set_viewpoint_full();
    }
}

// The program's own state describes the left half: the pointer mapping and
// the projection use its size.
void director_reshape(int w, int h)
{
    window_width = w;
    window_height = h;
    win_width = left_width();
    win_height = h;
    glViewport(0, 0, win_width, win_height);
    set_projection();
}
