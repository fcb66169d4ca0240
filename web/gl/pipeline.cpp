// The immediate layer's drawing in the web build: one shader does what the
// desktop GL's fixed functions do for the programs. Each vertex is carried to
// the eye by the modelview in force when it was drawn, w and all, then by the
// projection, with its own colour; fog (GL_EXP or GL_LINEAR, by the eye's
// distance along z, as the desktop GL takes it) mixes each fragment with the
// fog colour. Before that, as GL does, each primitive is cut in the eye to
// the enabled clip planes, and to w > 0 after the projection, so that
// nothing behind the eye reaches the divide by w (clip.h).
//
// Draws are gathered, carried to the eye here, while nothing but the
// modelview changes, and drawn by one WebGL draw: in a software WebGL each
// draw costs far more than the vertices of a whole frame do.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gl/clip.h"
#include "gl/immediate.h"
#include "gl/matrix_stack.h"
#include "gl/pipeline.h"
#include "gl/wide_line.h"

namespace pipeline {

fog_settings fog;
clip_plane clip[CLIP_PLANES];
bool depth_as_colour = false;
float line_width = 1.0f, pixel_scale = 1.0f;
int viewport_w = 0, viewport_h = 0;
webgl_state webgl;

} // namespace pipeline

namespace {

const char* const VERTEX_SHADER = R"(
attribute vec4 position;
attribute vec4 colour;
uniform mat4 projection;
varying vec4 v_colour;
varying float v_distance;
void main() {
    gl_Position = projection * position;
    gl_PointSize = 1.0;
    v_colour = colour;
    v_distance = abs(position.z);
}
)";

const char* const FRAGMENT_SHADER = R"(
precision highp float;
uniform vec4 fog[2]; // colour, mode (0 off, 1 GL_EXP, 2 GL_LINEAR); density, start, end, depths drawn
varying vec4 v_colour;
varying float v_distance;
void main() {
    if (fog[1].w == 1.0) {
        float d = floor(gl_FragCoord.z * 16777215.0 + 0.5);
        float r = floor(d / 65536.0);
        float g = floor((d - r * 65536.0) / 256.0);
        gl_FragColor = vec4(r, g, d - r * 65536.0 - g * 256.0, 255.0) / 255.0;
        return;
    }
    float f = 1.0;
    if (fog[0].w == 1.0) f = exp(-fog[1].x * v_distance);
    if (fog[0].w == 2.0) f = (fog[1].z - v_distance) / (fog[1].z - fog[1].y);
    gl_FragColor = vec4(mix(fog[0].rgb, v_colour.rgb, clamp(f, 0.0, 1.0)), v_colour.a);
}
)";

const GLuint POSITION = 0, COLOUR = 1;

// What the shader was last given: each draw sends only what changed, since
// every call into WebGL is costly.
struct uniform_values {
    matrix_stack::matrix projection;
    GLfloat fog[8];
};

struct shader_program {
    GLuint program = 0, buffer = 0;
    GLint projection, fog;
    bool sent = false;
    uniform_values last;
};

GLuint compiled(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

shader_program the_shader;
bool context_lost = false;

shader_program& the_program()
{
    shader_program& p = the_shader;
    if (p.program != 0) return p;
    p.program = glCreateProgram();
    glAttachShader(p.program, compiled(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(p.program, compiled(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    glBindAttribLocation(p.program, POSITION, "position");
    glBindAttribLocation(p.program, COLOUR, "colour");
    glLinkProgram(p.program);
    p.projection = glGetUniformLocation(p.program, "projection");
    p.fog = glGetUniformLocation(p.program, "fog");
    glGenBuffers(1, &p.buffer);
    glUseProgram(p.program);
    glBindBuffer(GL_ARRAY_BUFFER, p.buffer);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(COLOUR);
    glVertexAttribPointer(POSITION, 4, GL_FLOAT, GL_FALSE, sizeof(clip::vertex), nullptr);
    glVertexAttribPointer(COLOUR, 4, GL_FLOAT, GL_FALSE, sizeof(clip::vertex),
                          reinterpret_cast<const void*>(4 * sizeof(GLfloat)));
    return p;
}

uniform_values current_values()
{
    uniform_values v;
    v.projection = matrix_stack::top(GL_PROJECTION);
    const pipeline::fog_settings& fog = pipeline::fog;
    for (int i = 0; i < 3; ++i) v.fog[i] = fog.colour[i];
    v.fog[3] = !fog.on ? 0 : fog.mode == GL_LINEAR ? 2 : 1;
    v.fog[4] = fog.density;
    v.fog[5] = fog.start;
    v.fog[6] = fog.end;
    v.fog[7] = pipeline::depth_as_colour ? 1 : 0;
    return v;
}

template <typename T>
bool changed(const T& now, const T& before, bool sent)
{
    return !sent || std::memcmp(&now, &before, sizeof now) != 0;
}

void set_uniforms(shader_program& p, const uniform_values& v)
{
    const uniform_values& w = p.last;
    if (changed(v.projection, w.projection, p.sent))
        glUniformMatrix4fv(p.projection, 1, GL_FALSE, v.projection.data());
    if (changed(v.fog, w.fog, p.sent)) glUniform4fv(p.fog, 2, v.fog);
    p.last = v;
    p.sent = true;
}

// The draws gathered: of one kind (triangles, lines or points), under the
// same projection and fog, already clipped; a store that might not hold
// the next primitive's pieces is drawn first.
GLenum gathered_mode = GL_POINTS;
uniform_values gathered_values;
const int STORE = 16384;
clip::vertex gathered[STORE];
int gathered_count = 0;

// A point in the eye's coordinates, by the modelview in force.
void carry(const immediate::point& q, clip::vertex& v)
{
    const matrix_stack::matrix& m = matrix_stack::top(GL_MODELVIEW);
    for (int i = 0; i < 4; ++i) v[i] = m[i] * q.x + m[4 + i] * q.y + m[8 + i] * q.z + m[12 + i];
    v[4] = q.r;
    v[5] = q.g;
    v[6] = q.b;
    v[7] = q.a;
}

// The enabled clip planes, then w > 0 after the projection, whose last row
// gives w from the eye's coordinates: a little more than 0, so that nothing
// is divided by a w of next to nothing.
int planes_in_force(clip::plane* planes)
{
    int n = 0;
    for (const pipeline::clip_plane& c : pipeline::clip) {
        if (c.on) planes[n++] = {c.eye, 0.0f};
    }
    const matrix_stack::matrix& p = matrix_stack::top(GL_PROJECTION);
    planes[n++] = {{p[3], p[7], p[11], p[15]}, 1e-6f};
    return n;
}

} // namespace

namespace pipeline {

void draw_gathered()
{
    if (context_lost) gathered_count = 0;
    if (gathered_count == 0) return;
    shader_program& p = the_program();
    set_uniforms(p, gathered_values);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gathered_count * sizeof(clip::vertex)), gathered,
                 GL_STREAM_DRAW);
    glDrawArrays(gathered_mode, 0, gathered_count);
    gathered_count = 0;
}

void lose_context()
{
    context_lost = true;
    gathered_count = 0;
}

// The objects of the context taken away are gone with it: their names are
// forgotten, and made anew at the next draw.
void restore_context()
{
    context_lost = false;
    the_shader = shader_program{};
}

} // namespace pipeline

namespace immediate {

// Lines of more than a buffer pixel, the width asked for times the pixel
// ratio, are drawn as triangles (wide_line.h); a line of one pixel as WebGL
// draws lines.
void draw(GLenum mode, const point* points, std::size_t count)
{
    const uniform_values v = current_values();
    const float width = std::max(1.0f, std::round(pipeline::line_width * pipeline::pixel_scale));
    wide_line::pixel_steps steps;
    const bool wide = mode == GL_LINES && width > 1.0f &&
                      wide_line::steps_for(v.projection, pipeline::viewport_w, pipeline::viewport_h, steps);
    const GLenum drawn = wide ? GL_TRIANGLES : mode;
    if (drawn != gathered_mode || std::memcmp(&v, &gathered_values, sizeof v) != 0) {
        pipeline::draw_gathered();
        gathered_mode = drawn;
        gathered_values = v;
    }
    clip::plane planes[clip::MOST_PLANES];
    const int n = planes_in_force(planes);
    const int corners = mode == GL_TRIANGLES ? 3 : mode == GL_LINES ? 2 : 1;
    for (std::size_t i = 0; i + corners <= count; i += corners) {
        clip::shape s;
        s.n = corners;
        for (int k = 0; k < corners; ++k) carry(points[i + k], s.v[k]);
        clip::keep_inside(s, planes, n);
        if (s.n < corners) continue;
        if (gathered_count > STORE - 3 * clip::MOST_VERTICES) pipeline::draw_gathered();
        if (wide) {
            wide_line::widen(s.v[0], s.v[1], v.projection, steps, width, &gathered[gathered_count]);
            gathered_count += 6;
            continue;
        }
        // What is left of a triangle is a convex polygon: a fan from its first vertex.
        const int pieces = corners == 3 ? s.n - 2 : 1;
        for (int k = 0; k < pieces; ++k) {
            for (int j = 0; j < corners; ++j) gathered[gathered_count++] = s.v[j == 0 ? 0 : k + j];
        }
    }
}

} // namespace immediate
