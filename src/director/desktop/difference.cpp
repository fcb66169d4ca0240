#include "director/platform/platform.h"

#include <GL/gl.h>

#include "director/model/layout.h"
#include "director/exercises/exercise_mode.h"

// The pixels that disagree, magenta over the target.
void mark_difference(const std::vector<bool>& difference, int width, int height)
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t k = 0; k < difference.size() && k * 4 + 3 < rgba.size(); ++k) {
        if (!difference[k]) continue;
        rgba[k * 4] = 255;
        rgba[k * 4 + 2] = 255;
        rgba[k * 4 + 3] = 200;
    }
    const picture_box box = target_box();
    glViewport(box.x, box.y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glRasterPos2i(0, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glDisable(GL_BLEND);
}
