// The view's volume standing out in two passes: the whole scene washed out,
// then the volume again in full colour, clipped to the view's six planes.
#include <GL/gl.h>

#include "director/overview/overview_scene.h"

void draw_scene_with_volume_standing_out(const captured_frame& frame, scene_part part)
{
    draw_scene_washed_out(frame, part);
    if (!frame.scenery_drawn) return;

    clip_to_volume(matrix_product(frame.projection, frame.scenery_modelview));
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glDepthFunc(GL_LEQUAL);
    draw_scene(frame, part);
    glDepthFunc(GL_LESS);
    glDisable(GL_POLYGON_OFFSET_FILL);
    for (int k = 0; k < 6; ++k) glDisable(GL_CLIP_PLANE0 + k);
}
