/*
 * Runs one drawing callback twice, wide then narrow, leaving GL's line width at 1.
 */
#include "director/drawing/halo.h"

#include <GL/gl.h>

void draw_on_halo(float width, const std::function<void(bool halo)>& draw)
{
    for (const bool halo : {true, false}) {
        glLineWidth(halo ? 2.0f * width : width);
        draw(halo);
    }
    glLineWidth(1.0f);
}
