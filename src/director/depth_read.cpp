// The depth under a pixel, as the window's depth buffer holds it.
#include <GL/gl.h>

#include "director/pick.h"

bool view_depth_at(int x, int y, double& depth)
{
    GLfloat d = 1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    depth = d;
    return glGetError() == GL_NO_ERROR;
}
