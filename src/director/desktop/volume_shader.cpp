#include "director/platform/platform.h"

// The view's volume standing out in one pass: a shader tells, fragment by
// fragment, whether the point lies inside the view's six planes, and washes
// it out as the linear fog would when it does not.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "director/overview/overview_scene.h"
#include "director/model/palette.h"
#include "director/numbers/gl_out.h"

namespace {

const char* const VERTEX = R"(#version 120
uniform mat4 to_view;
varying vec4 in_view;
varying float depth;
void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    in_view = to_view * eye;
    depth = abs(eye.z);
    gl_FrontColor = gl_Color;
    gl_Position = gl_ProjectionMatrix * eye;
}
)";

const char* const FRAGMENT = R"(#version 120
uniform vec3 background;
uniform vec2 wash;
varying vec4 in_view;
varying float depth;
void main()
{
    if (all(lessThanEqual(abs(in_view.xyz), vec3(in_view.w)))) {
        gl_FragColor = gl_Color;
    } else {
        float f = clamp((wash.y - depth) / (wash.y - wash.x), 0.0, 1.0);
        gl_FragColor = vec4(mix(background, gl_Color.rgb, f), gl_Color.a);
    }
}
)";

GLuint compiled(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint program()
{
    static GLuint linked = 0;
    if (linked) return linked;
    linked = glCreateProgram();
    glAttachShader(linked, compiled(GL_VERTEX_SHADER, VERTEX));
    glAttachShader(linked, compiled(GL_FRAGMENT_SHADER, FRAGMENT));
    glLinkProgram(linked);
    glUseProgram(linked);
    glUniform3fv(glGetUniformLocation(linked, "background"), 1, OVERVIEW_BACKGROUND);
    glUniform2f(glGetUniformLocation(linked, "wash"), WASH_START, WASH_END);
    glUseProgram(0);
    return linked;
}

} // namespace

void draw_scene_with_volume_standing_out(const captured_frame& frame, scene_part part)
{
    matrix overview, to_overview_world;
    glGetDoublev(GL_MODELVIEW_MATRIX, overview.data());
    if (!frame.scenery_drawn || !invert(overview, to_overview_world)) {
        draw_scene_washed_out(frame, part);
        return;
    }
    const matrix to_view = matrix_product(matrix_product(frame.projection, frame.scenery_modelview), to_overview_world);
    // GL takes the matrix in single precision: one it cannot hold leaves
    // the scene washed out whole.
    if (!single_finite(to_view.data(), 16)) {
        draw_scene_washed_out(frame, part);
        return;
    }
    GLfloat m[16];
    for (int i = 0; i < 16; ++i) m[i] = static_cast<GLfloat>(to_view[i]);
    const GLuint p = program();
    glUseProgram(p);
    glUniformMatrix4fv(glGetUniformLocation(p, "to_view"), 1, GL_FALSE, m);
    draw_scene(frame, part);
    glUseProgram(0);
}
