// The immediate layer's drawing for the desktop tests: the desktop GL's own
// vertex arrays, under its own matrices, fog and clip planes.
#include "web/array_draw.h"

#include "gl/immediate.h"

std::size_t points_drawn = 0;

namespace immediate {

void draw(GLenum mode, const point* points, std::size_t count)
{
    points_drawn += count;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(point), &points->x);
    glColorPointer(4, GL_FLOAT, sizeof(point), &points->r);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace immediate
