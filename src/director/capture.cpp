// The seam through which the camera routine shows what it did. This program
// is linked with --wrap for gluLookAt, gluPerspective, draw_scenery and
// draw_car (see
// CMakeLists.txt): every call of them from the program's own objects comes
// here first, and goes on to the real routine unchanged. The other two
// programs are linked without it, so their calls go straight to the real ones.
#include <GL/gl.h>

#include "director/director.h"

captured_frame captured;
bool capturing = false;

// GL keeps its matrices in single precision.
static matrix current(GLenum which)
{
    GLfloat m[16];
    glGetFloatv(which, m);
    matrix r;
    for (int i = 0; i < 16; ++i) r[i] = m[i];
    return r;
}

extern "C" {

void __real_gluLookAt(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble);
void __real_gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble);
void __real__Z12draw_sceneryv();
void __real__Z8draw_carv();

void __wrap_gluLookAt(GLdouble eye_x, GLdouble eye_y, GLdouble eye_z, GLdouble centre_x, GLdouble centre_y,
                      GLdouble centre_z, GLdouble up_x, GLdouble up_y, GLdouble up_z)
{
    if (capturing) {
        captured.looked = true;
        const GLdouble arguments[9] = {eye_x, eye_y, eye_z, centre_x, centre_y, centre_z, up_x, up_y, up_z};
        for (int i = 0; i < 9; ++i) captured.look_at[i] = arguments[i];
        captured.before_look_at = current(GL_MODELVIEW_MATRIX);
    }
    __real_gluLookAt(eye_x, eye_y, eye_z, centre_x, centre_y, centre_z, up_x, up_y, up_z);
}

void __wrap_gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble near_plane, GLdouble far_plane)
{
    if (capturing) {
        captured.perspective_set = true;
        const GLdouble arguments[4] = {fovy, aspect, near_plane, far_plane};
        for (int i = 0; i < 4; ++i) captured.perspective[i] = arguments[i];
    }
    __real_gluPerspective(fovy, aspect, near_plane, far_plane);
}

// draw_scenery()
void __wrap__Z12draw_sceneryv()
{
    if (capturing && !captured.scenery_drawn) {
        captured.scenery_drawn = true;
        captured.scenery_modelview = current(GL_MODELVIEW_MATRIX);
        captured.projection = current(GL_PROJECTION_MATRIX);
    }
    __real__Z12draw_sceneryv();
}

// draw_car()
void __wrap__Z8draw_carv()
{
    if (capturing && !captured.scenery_drawn) captured.car_first = true;
    __real__Z8draw_carv();
}

} // extern "C"
