// The GL calls that change how the gathered draws would be drawn, clear or
// read the picture, and the end of a frame: each draws what was gathered
// first, then does what WebGL does for it (or, for lines, what it cannot).
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "gl/pipeline.h"

extern "C" {

void emscripten_glClear(GLbitfield mask);
void emscripten_glGetFloatv(GLenum name, GLfloat* values);
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glDepthFunc(GLenum function);
void emscripten_glPolygonOffset(GLfloat factor, GLfloat units);
void emscripten_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                             void* pixels);

void glClear(GLbitfield mask)
{
    pipeline::draw_gathered();
    if (!pipeline::depth_as_colour || !(mask & GL_COLOR_BUFFER_BIT)) {
        emscripten_glClear(mask);
        return;
    }
    GLfloat colour[4];
    emscripten_glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    emscripten_glClear(mask);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    pipeline::draw_gathered();
    pipeline::viewport_w = width;
    pipeline::viewport_h = height;
    const int box[4] = {x, y, width, height};
    std::copy(box, box + 4, pipeline::webgl.viewport);
    emscripten_glViewport(x, y, width, height);
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    pipeline::draw_gathered();
    const int box[4] = {x, y, width, height};
    std::copy(box, box + 4, pipeline::webgl.scissor);
    emscripten_glScissor(x, y, width, height);
}

void glDepthFunc(GLenum function)
{
    pipeline::draw_gathered();
    pipeline::webgl.depth_function = function;
    emscripten_glDepthFunc(function);
}

// WebGL draws lines one pixel wide: a wider one is drawn as triangles.
void glLineWidth(GLfloat width)
{
    pipeline::draw_gathered();
    if (width > 0.0f) pipeline::line_width = width;
}

// The page's drawing buffer pixels to a pixel of the screen's layout, as it
// fits the buffer to the screen: lines are as wide as on a screen of one.
EMSCRIPTEN_KEEPALIVE void gl_set_pixel_scale(double scale)
{
    pipeline::draw_gathered();
    pipeline::pixel_scale = std::isfinite(scale) && scale >= 0.25 && scale <= 16 ? static_cast<float>(scale) : 1.0f;
}

void glPolygonOffset(GLfloat factor, GLfloat units)
{
    pipeline::draw_gathered();
    pipeline::webgl.offset_factor = factor;
    pipeline::webgl.offset_units = units;
    emscripten_glPolygonOffset(factor, units);
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels)
{
    pipeline::draw_gathered();
    emscripten_glReadPixels(x, y, width, height, format, type, pixels);
}

// The browser shows the frame when the display callback returns.
void glutSwapBuffers()
{
    pipeline::draw_gathered();
}

} // extern "C"
