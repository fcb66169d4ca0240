#include "director/overview/overview_scene.h"

#include <GL/gl.h>

#include "director/model/palette.h"
#include "director/pipeline/routine_steps.h"
#include "director/seam/world_camera.h"
#include "render/scene.h"
#include "director/numbers/gl_out.h"

// The scene as the view drew it (so far, while stepping), in as few
// triangles as keep its outline.
void draw_scene(const captured_frame& frame, scene_part part)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (frame.car_drawn && frame.scenery_drawn) {
        if (part == scene_part::whole && drawn_so_far(frame, call_kind::draw_scenery)) draw_scenery_outline();
        const matrix car = car_in_world(frame);
        if (send_matrix(car.data()) && drawn_so_far(frame, call_kind::draw_car)) draw_car_outline();
    } else if (part == scene_part::whole) {
        draw_world_anchored();
    }
    glPopMatrix();
}

// Its planes, in world coordinates, come from projection x modelview: a
// point is inside where w +- x, w +- y and w +- z are all positive.
void clip_to_volume(const matrix& clip)
{
    for (int k = 0; k < 6; ++k) {
        const int row = k / 2;
        const double sign = k % 2 == 0 ? 1.0 : -1.0;
        GLdouble plane[4];
        for (int col = 0; col < 4; ++col) plane[col] = clip[col * 4 + 3] + sign * clip[col * 4 + row];
        send_clip_plane(k, plane);
        glEnable(GL_CLIP_PLANE0 + k);
    }
}

void draw_scene_after_projection(const captured_frame& frame)
{
    const matrix clip = matrix_product(frame.projection, frame.scenery_modelview);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (send_matrix(clip.data())) {
        clip_to_volume(clip);
        draw_scene(frame);
    }
    for (int k = 0; k < 6; ++k) glDisable(GL_CLIP_PLANE0 + k);
    glPopMatrix();
}

void draw_scene_washed_out(const captured_frame& frame, scene_part part)
{
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, WASH_START);
    glFogf(GL_FOG_END, WASH_END);
    glFogfv(GL_FOG_COLOR, OVERVIEW_BACKGROUND);
    draw_scene(frame, part);
    glDisable(GL_FOG);
}
