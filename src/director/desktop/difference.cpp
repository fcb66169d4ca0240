/*
 * Blends a picture of the disagreeing pixels over the target's box, one picture pixel to a window
 * pixel.
 */
#include "director/platform/platform.h"

#include <GL/gl.h>

#include "director/model/layout.h"
#include "director/exercises/pixel_classes.h"
#include "director/numbers/gl_out.h"

// The pixels that disagree, magenta over the target.
void mark_difference(const std::vector<bool>& difference, int width, int height)
{
    const std::vector<unsigned char> rgba = difference_picture(difference, width, height);
    const picture_box box = target_box();
    send_viewport(box.x, box.y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    send_ortho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Depth test and fog act on glDrawPixels' fragments too, and could hide or tint the marks.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transformed by the matrices set above, so it lands on the box's lower-left corner.
    glRasterPos2i(0, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glDisable(GL_BLEND);
}
