// The state WebGL keeps, kept here too (pipeline.h's webgl_state), and the
// context the browser took away and gave back set up again from it: the
// page tells of both through the two calls below.
#include <GLES2/gl2.h>
#include <emscripten.h>

#include "gl/pipeline.h"

extern "C" {

void emscripten_glEnable(GLenum cap);
void emscripten_glDisable(GLenum cap);
void emscripten_glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void emscripten_glDepthFunc(GLenum function);
void emscripten_glPolygonOffset(GLfloat factor, GLfloat units);
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glScissor(GLint x, GLint y, GLsizei width, GLsizei height);

void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    pipeline::draw_gathered();
    const float colour[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) pipeline::webgl.clear_colour[i] = colour[i];
    emscripten_glClearColor(r, g, b, a);
}

EMSCRIPTEN_KEEPALIVE void gl_context_lost()
{
    pipeline::lose_context();
}

// A context given back has WebGL's first state: the programs' is set again.
EMSCRIPTEN_KEEPALIVE void gl_context_restored()
{
    pipeline::restore_context();
    const pipeline::webgl_state& s = pipeline::webgl;
    for (int i = 0; i < pipeline::webgl_state::CAPABILITIES; ++i) {
        if (s.on[i]) emscripten_glEnable(s.capability[i]);
        else emscripten_glDisable(s.capability[i]);
    }
    emscripten_glClearColor(s.clear_colour[0], s.clear_colour[1], s.clear_colour[2], s.clear_colour[3]);
    emscripten_glDepthFunc(s.depth_function);
    emscripten_glPolygonOffset(s.offset_factor, s.offset_units);
    emscripten_glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    emscripten_glScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
}

} // extern "C"

namespace pipeline {

void note_capability(GLenum cap, bool on)
{
    for (int i = 0; i < webgl_state::CAPABILITIES; ++i)
        if (webgl.capability[i] == cap) webgl.on[i] = on;
}

} // namespace pipeline
