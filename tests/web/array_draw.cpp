// The immediate layer's drawing for the desktop tests: the desktop GL's own
// vertex arrays, under its own matrices, fog and clip planes.
#include "gl/immediate.h"

namespace immediate {

void draw(GLenum mode, const point* points, std::size_t count)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(point), &points->x);
    glColorPointer(4, GL_FLOAT, sizeof(point), &points->r);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace immediate
