// The browser's GL cannot read its depth buffer: the drawing is done again
// with each fragment's depth as its colour (pipeline.h), and that colour read.
#include <GLES2/gl2.h>

#include "director/platform/platform.h"
#include "gl/pipeline.h"

bool depth_under(int x, int y, const std::function<void()>& draw, float& depth)
{
    pipeline::draw_gathered();
    pipeline::depth_as_colour = true;
    GLboolean blend = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    draw();
    unsigned char rgba[4] = {255, 255, 255, 255};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    pipeline::depth_as_colour = false;
    if (blend) glEnable(GL_BLEND);
    const unsigned long coded = rgba[0] * 65536ul + rgba[1] * 256ul + rgba[2];
    depth = static_cast<float>(coded / 16777215.0);
    return coded < 16777215ul;
}
