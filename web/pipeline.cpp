// The immediate layer's drawing in the web build: one shader does what the
// desktop GL's fixed functions do for the programs. Each vertex is carried by
// the modelview and projection in force with its own colour; fog (GL_EXP or
// GL_LINEAR, by the eye's distance along z, as the desktop GL takes it) mixes
// each fragment with the fog colour, and a fragment on the negative side of
// an enabled clip plane is dropped.
#include <GLES2/gl2.h>

#include "immediate.h"
#include "matrix_stack.h"
#include "pipeline.h"

namespace pipeline {

fog_settings fog;
clip_plane clip[CLIP_PLANES];

} // namespace pipeline

namespace {

const char* const VERTEX_SHADER = R"(
attribute vec3 position;
attribute vec4 colour;
uniform mat4 modelview;
uniform mat4 projection;
uniform vec4 planes[6];
varying vec4 v_colour;
varying float v_distance;
varying vec3 v_side_a;
varying vec3 v_side_b;
void main() {
    vec4 eye = modelview * vec4(position, 1.0);
    gl_Position = projection * eye;
    gl_PointSize = 1.0;
    v_colour = colour;
    v_distance = abs(eye.z);
    v_side_a = vec3(dot(planes[0], eye), dot(planes[1], eye), dot(planes[2], eye));
    v_side_b = vec3(dot(planes[3], eye), dot(planes[4], eye), dot(planes[5], eye));
}
)";

const char* const FRAGMENT_SHADER = R"(
precision highp float;
uniform int fog_mode; // 0 off, 1 GL_EXP, 2 GL_LINEAR
uniform vec3 fog_colour;
uniform float fog_density;
uniform float fog_start;
uniform float fog_end;
varying vec4 v_colour;
varying float v_distance;
varying vec3 v_side_a;
varying vec3 v_side_b;
void main() {
    if (any(lessThan(v_side_a, vec3(0.0))) || any(lessThan(v_side_b, vec3(0.0)))) discard;
    float f = 1.0;
    if (fog_mode == 1) f = exp(-fog_density * v_distance);
    if (fog_mode == 2) f = (fog_end - v_distance) / (fog_end - fog_start);
    gl_FragColor = vec4(mix(fog_colour, v_colour.rgb, clamp(f, 0.0, 1.0)), v_colour.a);
}
)";

const GLuint POSITION = 0, COLOUR = 1;

struct shader_program {
    GLuint program = 0, buffer = 0;
    GLint modelview, projection, planes, fog_mode, fog_colour, fog_density, fog_start, fog_end;
};

GLuint compiled(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

const shader_program& the_program()
{
    static shader_program p;
    if (p.program != 0) return p;
    p.program = glCreateProgram();
    glAttachShader(p.program, compiled(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(p.program, compiled(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    glBindAttribLocation(p.program, POSITION, "position");
    glBindAttribLocation(p.program, COLOUR, "colour");
    glLinkProgram(p.program);
    p.modelview = glGetUniformLocation(p.program, "modelview");
    p.projection = glGetUniformLocation(p.program, "projection");
    p.planes = glGetUniformLocation(p.program, "planes");
    p.fog_mode = glGetUniformLocation(p.program, "fog_mode");
    p.fog_colour = glGetUniformLocation(p.program, "fog_colour");
    p.fog_density = glGetUniformLocation(p.program, "fog_density");
    p.fog_start = glGetUniformLocation(p.program, "fog_start");
    p.fog_end = glGetUniformLocation(p.program, "fog_end");
    glGenBuffers(1, &p.buffer);
    return p;
}

void set_uniforms(const shader_program& p)
{
    glUniformMatrix4fv(p.modelview, 1, GL_FALSE, matrix_stack::top(GL_MODELVIEW).data());
    glUniformMatrix4fv(p.projection, 1, GL_FALSE, matrix_stack::top(GL_PROJECTION).data());
    // A plane that is off is one every point is inside: w > 0.
    GLfloat planes[pipeline::CLIP_PLANES * 4];
    for (int k = 0; k < pipeline::CLIP_PLANES; ++k) {
        for (int i = 0; i < 4; ++i) {
            planes[k * 4 + i] = pipeline::clip[k].on ? pipeline::clip[k].eye[i] : (i == 3 ? 1.0f : 0.0f);
        }
    }
    glUniform4fv(p.planes, pipeline::CLIP_PLANES, planes);
    const pipeline::fog_settings& fog = pipeline::fog;
    glUniform1i(p.fog_mode, !fog.on ? 0 : fog.mode == GL_LINEAR ? 2 : 1);
    glUniform3fv(p.fog_colour, 1, fog.colour);
    glUniform1f(p.fog_density, fog.density);
    glUniform1f(p.fog_start, fog.start);
    glUniform1f(p.fog_end, fog.end);
}

} // namespace

namespace immediate {

void draw(GLenum mode, const point* points, std::size_t count)
{
    const shader_program& p = the_program();
    glUseProgram(p.program);
    set_uniforms(p);
    glBindBuffer(GL_ARRAY_BUFFER, p.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(point)), points, GL_STREAM_DRAW);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(COLOUR);
    glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(point), nullptr);
    glVertexAttribPointer(COLOUR, 4, GL_FLOAT, GL_FALSE, sizeof(point),
                          reinterpret_cast<const void*>(offsetof(point, r)));
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
}

} // namespace immediate
