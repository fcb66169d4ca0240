/*
 * Gets a world point from a pixel by redrawing the view and unprojecting the depth found there.
 */
#include "director/pick.h"

#include <GL/gl.h>

#include "director/frame_values.h"
#include "director/point_trace.h"

bool scene_point_at(int x, int y, vector3& world)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const captured_frame frame = capture_view(true);
    GLfloat depth = 1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    // A depth still at 1 means nothing was drawn over the pixel.
    if (glGetError() != GL_NO_ERROR || !frame.scenery_drawn || depth >= 1.0f) return false;
    return unproject(frame, view_viewport(), x + 0.5, y + 0.5, depth, world);
}
