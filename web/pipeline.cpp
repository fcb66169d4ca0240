// The immediate layer's drawing in the web build: one shader does what the
// desktop GL's fixed functions do for the programs. Each vertex is carried to
// the eye by the modelview in force when it was drawn, then by the projection,
// with its own colour; fog (GL_EXP or GL_LINEAR, by the eye's distance along
// z, as the desktop GL takes it) mixes each fragment with the fog colour, and
// a fragment on the negative side of an enabled clip plane is dropped.
//
// Draws are gathered, carried to the eye here, while nothing but the
// modelview changes, and drawn by one WebGL draw: in a software WebGL each
// draw costs far more than the vertices of a whole frame do.
#include <GLES2/gl2.h>

#include <cstring>
#include <vector>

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
uniform mat4 projection;
uniform vec4 planes[6];
varying vec4 v_colour;
varying float v_distance;
varying vec3 v_side_a;
varying vec3 v_side_b;
void main() {
    vec4 eye = vec4(position, 1.0);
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
uniform vec4 fog[2]; // colour, mode (0 off, 1 GL_EXP, 2 GL_LINEAR); density, start, end
varying vec4 v_colour;
varying float v_distance;
varying vec3 v_side_a;
varying vec3 v_side_b;
void main() {
    if (any(lessThan(v_side_a, vec3(0.0))) || any(lessThan(v_side_b, vec3(0.0)))) discard;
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
    GLfloat planes[pipeline::CLIP_PLANES * 4];
    GLfloat fog[8];
};

struct shader_program {
    GLuint program = 0, buffer = 0;
    GLint projection, planes, fog;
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

shader_program& the_program()
{
    static shader_program p;
    if (p.program != 0) return p;
    p.program = glCreateProgram();
    glAttachShader(p.program, compiled(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(p.program, compiled(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    glBindAttribLocation(p.program, POSITION, "position");
    glBindAttribLocation(p.program, COLOUR, "colour");
    glLinkProgram(p.program);
    p.projection = glGetUniformLocation(p.program, "projection");
    p.planes = glGetUniformLocation(p.program, "planes");
    p.fog = glGetUniformLocation(p.program, "fog");
    glGenBuffers(1, &p.buffer);
    glUseProgram(p.program);
    glBindBuffer(GL_ARRAY_BUFFER, p.buffer);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(COLOUR);
    glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(immediate::point), nullptr);
    glVertexAttribPointer(COLOUR, 4, GL_FLOAT, GL_FALSE, sizeof(immediate::point),
                          reinterpret_cast<const void*>(offsetof(immediate::point, r)));
    return p;
}

uniform_values current_values()
{
    uniform_values v;
    v.projection = matrix_stack::top(GL_PROJECTION);
    // A plane that is off is one every point is inside: w > 0.
    for (int k = 0; k < pipeline::CLIP_PLANES; ++k) {
        for (int i = 0; i < 4; ++i) {
            v.planes[k * 4 + i] = pipeline::clip[k].on ? pipeline::clip[k].eye[i] : (i == 3 ? 1.0f : 0.0f);
        }
    }
    const pipeline::fog_settings& fog = pipeline::fog;
    for (int i = 0; i < 3; ++i) v.fog[i] = fog.colour[i];
    v.fog[3] = !fog.on ? 0 : fog.mode == GL_LINEAR ? 2 : 1;
    v.fog[4] = fog.density;
    v.fog[5] = fog.start;
    v.fog[6] = fog.end;
    v.fog[7] = 0;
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
    if (changed(v.planes, w.planes, p.sent)) glUniform4fv(p.planes, pipeline::CLIP_PLANES, v.planes);
    if (changed(v.fog, w.fog, p.sent)) glUniform4fv(p.fog, 2, v.fog);
    p.last = v;
    p.sent = true;
}

// The draws gathered: of one kind (triangles, lines or points), under the
// same projection, fog and clip planes.
GLenum gathered_mode = GL_POINTS;
uniform_values gathered_values;
std::vector<immediate::point> gathered;

// A point in the eye's coordinates, by the modelview in force.
immediate::point carried(immediate::point q)
{
    const matrix_stack::matrix& m = matrix_stack::top(GL_MODELVIEW);
    const float x = q.x, y = q.y, z = q.z;
    const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
    q.x = (m[0] * x + m[4] * y + m[8] * z + m[12]) / w;
    q.y = (m[1] * x + m[5] * y + m[9] * z + m[13]) / w;
    q.z = (m[2] * x + m[6] * y + m[10] * z + m[14]) / w;
    return q;
}

} // namespace

namespace pipeline {

void draw_gathered()
{
    if (gathered.empty()) return;
    shader_program& p = the_program();
    set_uniforms(p, gathered_values);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gathered.size() * sizeof(immediate::point)),
                 gathered.data(), GL_STREAM_DRAW);
    glDrawArrays(gathered_mode, 0, static_cast<GLsizei>(gathered.size()));
    gathered.clear();
}

} // namespace pipeline

namespace immediate {

void draw(GLenum mode, const point* points, std::size_t count)
{
    const uniform_values v = current_values();
    if (mode != gathered_mode || std::memcmp(&v, &gathered_values, sizeof v) != 0) {
        pipeline::draw_gathered();
        gathered_mode = mode;
        gathered_values = v;
    }
    for (std::size_t i = 0; i < count; ++i) gathered.push_back(carried(points[i]));
}

} // namespace immediate
