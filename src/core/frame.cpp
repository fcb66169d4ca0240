#include <GL/glut.h>

#include "core/state.h"
#include "render/scene.h"

void display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    set_viewpoint();
    glutSwapBuffers();
}

// A window of zero width or height counts as one pixel here, so that the
// aspect ratio stays finite; the viewport keeps the real size.
float window_aspect()
{
    const float w = static_cast<float>(win_width > 0 ? win_width : 1);
    const float h = static_cast<float>(win_height > 0 ? win_height : 1);
    return w / h;
}

void set_projection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(zoom, window_aspect(), 1.0, 500.0);
}

void reshape(int w, int h)
{
    win_width = w;
    win_height = h;
    glViewport(0, 0, win_width, win_height);
    set_projection();
}
