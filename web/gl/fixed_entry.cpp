// The GL entry points of the web build for matrices, fog, clip planes and
// capabilities, served by matrix_stack.cpp and the shader's state in
// pipeline.h; the capabilities WebGL has itself go on to WebGL, after the
// draws gathered so far.
#include "gl/matrix_stack.h"
#include "gl/pipeline.h"

extern "C" {

// WebGL's own calls under separate names, because glEnable and glDisable are defined below;
// calling those from set_capability would recurse without end.
void emscripten_glEnable(GLenum cap);
void emscripten_glDisable(GLenum cap);

void glMatrixMode(GLenum mode)
{
    matrix_stack::select(mode);
}

void glLoadIdentity()
{
    matrix_stack::load_identity();
}

void glPushMatrix()
{
    matrix_stack::push();
}

void glPopMatrix()
{
    matrix_stack::pop();
}

void glMultMatrixd(const GLdouble* m)
{
    matrix_stack::matrix single;
    // The matrix stack holds floats, so the sixteen values are narrowed one by one, their order
    // unchanged.
    for (int i = 0; i < 16; ++i) single[i] = static_cast<float>(m[i]);
    matrix_stack::multiply(single);
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    matrix_stack::translate(x, y, z);
}

void glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    matrix_stack::translate(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    matrix_stack::scale(x, y, z);
}

void glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z)
{
    matrix_stack::rotate(degrees, x, y, z);
}

void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_plane,
               GLdouble far_plane)
{
    matrix_stack::frustum(left, right, bottom, top, near_plane, far_plane);
}

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble near_plane, GLdouble far_plane)
{
    matrix_stack::ortho(left, right, bottom, top, near_plane, far_plane);
}

// The programs ask GL for its two matrices and nothing else.
void glGetFloatv(GLenum name, GLfloat* values)
{
    // For another name the caller's array is left unwritten.
    if (name != GL_MODELVIEW_MATRIX && name != GL_PROJECTION_MATRIX) return;
    const matrix_stack::matrix& m = matrix_stack::top(name == GL_MODELVIEW_MATRIX ? GL_MODELVIEW : GL_PROJECTION);
    for (int i = 0; i < 16; ++i) values[i] = m[i];
}

// The gathered draws were issued under the old setting, so they must go out before it changes. Fog
// and clip planes do not exist in WebGL: here they are only flags in the pipeline's state.
static void set_capability(GLenum cap, bool on)
{
    pipeline::draw_gathered();
    if (cap == GL_FOG) {
        pipeline::fog.on = on;
    } else if (cap >= GL_CLIP_PLANE0 && cap < GL_CLIP_PLANE0 + pipeline::CLIP_PLANES) {
        // The index is the offset from the first plane: GL_CLIP_PLANE0 + 2 switches clip[2].
        pipeline::clip[cap - GL_CLIP_PLANE0].on = on;
    } else if (on) {
        // The note is what gl_context_restored reads to set the capability again in a fresh
        // context.
        pipeline::note_capability(cap, true);
        emscripten_glEnable(cap);
    } else {
        pipeline::note_capability(cap, false);
        emscripten_glDisable(cap);
    }
}

void glEnable(GLenum cap)
{
    set_capability(cap, true);
}

void glDisable(GLenum cap)
{
    set_capability(cap, false);
}

void glFogi(GLenum name, GLint value)
{
    if (name == GL_FOG_MODE) pipeline::fog.mode = static_cast<GLenum>(value);
}

void glFogf(GLenum name, GLfloat value)
{
    if (name == GL_FOG_DENSITY) pipeline::fog.density = value;
    if (name == GL_FOG_START) pipeline::fog.start = value;
    if (name == GL_FOG_END) pipeline::fog.end = value;
}

void glFogfv(GLenum name, const GLfloat* values)
{
    // Only the colour reads four values; for other names the array may hold a single one, which
    // glFogf takes.
    if (name == GL_FOG_COLOR) {
        for (int i = 0; i < 4; ++i) pipeline::fog.colour[i] = values[i];
    } else {
        glFogf(name, values[0]);
    }
}

// The plane is converted to eye space now and stored so, hence later matrix changes do not move
// it. Set the modelview matrix before this call. Whether the plane cuts is separate: its flag
// changes only through glEnable and glDisable.
void glClipPlane(GLenum plane, const GLdouble* equation)
{
    if (plane >= GL_CLIP_PLANE0 && plane < GL_CLIP_PLANE0 + pipeline::CLIP_PLANES) {
        pipeline::clip[plane - GL_CLIP_PLANE0].eye = matrix_stack::eye_plane(equation);
    }
}

} // extern "C"
