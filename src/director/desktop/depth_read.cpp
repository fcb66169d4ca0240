/*
 * Draws, then reads one pixel's depth back; 1.0, the cleared or failed value, gives false.
 */
#include "director/platform/platform.h"

#include <GL/gl.h>

bool depth_under(int x, int y, const std::function<void()>& draw, float& depth)
{
    draw();
    depth = 1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return glGetError() == GL_NO_ERROR && depth < 1.0f;
}
