#include "director/overview/overview_pick.h"

// The overview's scene alone, for reading what a pixel of the overview
// shows: the scenery and the car under the overview's camera, in the space
// it shows, without the camera's lines, marks and labels drawn over them.
#include <GL/gl.h>

#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/overview/overview_picture.h"
#include "director/overview/overview_scene.h"
#include "director/capture/capture.h"
#include "director/overview/overview.h"
#include "director/overview/overview_camera.h"
#include "director/numbers/gl_out.h"

matrix draw_overview_scene(const captured_frame& frame)
{
    send_viewport(left_width(), 0, overview_width(), row_height());
    glEnable(GL_SCISSOR_TEST);
    send_scissor(left_width(), 0, overview_width(), row_height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_FOG);
    glEnable(GL_DEPTH_TEST);
    set_overview_camera();
    const matrix to_clip = current_overview().to_clip;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    switch (model.overview.space) {
    case overview_space::world:
        draw_scene(frame);
        break;
    case overview_space::eye:
        if (send_matrix(frame.scenery_modelview.data())) draw_scene(frame);
        break;
    case overview_space::ndc:
        draw_scene_after_projection(frame);
        break;
    }
    glPopMatrix();
    glDisable(GL_SCISSOR_TEST);
    restore_program_gl_state();
    return to_clip;
}

bool overview_space_to_world(const captured_frame& frame, const vector3& shown, vector3& world)
{
    matrix back;
    switch (model.overview.space) {
    case overview_space::world:
        world = shown;
        return true;
    case overview_space::eye:
        if (!invert(frame.scenery_modelview, back)) return false;
        break;
    case overview_space::ndc:
        if (!invert(matrix_product(frame.projection, frame.scenery_modelview), back)) return false;
        break;
    }
    world = transform_point(back, shown);
    return true;
}
