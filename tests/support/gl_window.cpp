/*
 * Puts the program's globals and part of GL's state back to their start values, and reads back
 * what a frame draws as geometry, as pixels or as matrices. Saving and restoring go through the
 * same exchange, so both directions cover the same globals. Drawing is observed in two ways:
 * feedback mode returns the transformed primitives without touching the framebuffer, while the
 * pixel readers look at finished colours. The GL helpers need a current context, and window_pixel
 * also needs a GLX display and drawable.
 */
#include "support/gl_window.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "core/state.h"
#include "render/scene.h"

std::string startup_output;
program_state state_at_start;

namespace {

template <typename T>
void pass(T& held, T& global, bool into_program)
{
    if (into_program) global = held;
    else held = global;
}

// Arrays can't be assigned whole, so each element goes through the template above. For a float[4]
// this non-template overload is preferred to the template.
void pass(float (&held)[4], float (&global)[4], bool into_program)
{
    for (int i = 0; i < 4; ++i) pass(held[i], global[i], into_program);
}

// The one list of the programs' globals: from them into `s`, or from `s`
// into them.
void exchange(program_state& s, bool into_program)
{
    // The held value comes first in each call; swapping the arguments would reverse the direction
    // for that global. A global without a line here is neither saved nor restored.
    pass(s.view, view, into_program);
    pass(s.movie_mode, movie_mode, into_program);
    pass(s.myclock, myclock, into_program);
    pass(s.next_switch_time, next_switch_time, into_program);
    pass(s.car_direction, car_direction, into_program);
    pass(s.car_x_pos, car_x_pos, into_program);
    pass(s.car_y_pos, car_y_pos, into_program);
    pass(s.car_z_pos, car_z_pos, into_program);
    pass(s.bumpiness, bumpiness, into_program);
    pass(s.fog_enabled, fog_enabled, into_program);
    pass(s.fog_density, fog_density, into_program);
    pass(s.fog, fog, into_program);
    pass(s.zoom, zoom, into_program);
    pass(s.height, height, into_program);
    pass(s.win_width, win_width, into_program);
    pass(s.win_height, win_height, into_program);
    pass(s.mouse_x, mouse_x, into_program);
    pass(s.mouse_y, mouse_y, into_program);
}

// Taken while the test program is loaded, before any code runs: the
// globals hold what src/core/state.cpp gives them from the first.
const program_state AS_LOADED = program_globals();

} // namespace

program_state program_globals()
{
    program_state s{};
    exchange(s, false);
    return s;
}

void set_program_globals(const program_state& s)
{
    // exchange takes a non-const reference because it can write either side, hence the copy of the
    // const argument.
    program_state copy = s;
    exchange(copy, true);
}

void reset_state()
{
    set_program_globals(AS_LOADED);
    glDisable(GL_FOG);
    glFogf(GL_FOG_DENSITY, AS_LOADED.fog_density);
    reshape(AS_LOADED.win_width, AS_LOADED.win_height);
    // Selected after reshape, so the identity lands on the modelview stack whatever matrix mode
    // reshape leaves current.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<fb_item> feedback_items(void (*draw)())
{
    // Room for 4194304 floats, allocated on the first call and reused by later ones.
    static std::vector<GLfloat> buffer(1 << 22);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number on
    // overflow; the loop below then does not run and the result is empty.
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflowed";

    std::vector<fb_item> items;
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        int n = 0;
        if (token == GL_POLYGON_TOKEN) {
            n = static_cast<int>(buffer[i++]);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            n = 2;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            n = 1;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            // A pass-through token carries one value and no vertices.
            i += 1;
            continue;
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            // The length of an unknown record can't be told, so parsing can't resume after it.
            break;
        }
        fb_item item{token == GL_LINE_RESET_TOKEN ? static_cast<GLint>(GL_LINE_TOKEN) : token, {}};
        // GL_3D_COLOR gives seven floats a vertex: x, y, z and RGBA, with alpha dropped here. A
        // triangle thus takes 1 + 1 + 21 = 23 floats.
        for (int k = 0; k < n; ++k, i += 7) {
            item.vertices.push_back({buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3], buffer[i + 4], buffer[i + 5]});
        }
        items.push_back(item);
    }
    return items;
}

std::vector<fb_polygon> feedback(void (*draw)())
{
    std::vector<fb_polygon> polygons;
    for (const fb_item& item : feedback_items(draw)) {
        if (item.token == GL_POLYGON_TOKEN) {
            polygons.push_back(item.vertices);
        } else {
            ADD_FAILURE() << "unexpected feedback token " << item.token;
        }
    }
    return polygons;
}

void draw_frame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    set_viewpoint();
    // Waits until GL has completed the drawing before the caller goes on.
    glFinish();
}

std::vector<fb_polygon> frame_polygons()
{
    return feedback([] {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        set_viewpoint();
    });
}

rgb pixel(int x, int y)
{
    GLubyte c[3];
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, c);
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
}

rgb window_pixel(int x, int y)
{
    Display* display = glXGetCurrentDisplay();
    // Waits for the server to process the requests already sent before the image is fetched.
    XSync(display, False);
    XImage* image = XGetImage(display, glXGetCurrentDrawable(), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0xff8000 gives 1,
    // about 0.502 and 0.
    return {((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f, (value & 0xff) / 255.0f};
}

static bool close(float a, float b, float tolerance)
{
    // Testing both differences avoids an absolute value; the limit is inclusive, and a NaN
    // compares as not close.
    return a - b <= tolerance && b - a <= tolerance;
}

bool near_colour(rgb c, const float* e, float tolerance)
{
    return close(c.r, e[0], tolerance) && close(c.g, e[1], tolerance) && close(c.b, e[2], tolerance);
}

bool near_colour(const fb_vertex& v, const float* e, float tolerance)
{
    return close(v.r, e[0], tolerance) && close(v.g, e[1], tolerance) && close(v.b, e[2], tolerance);
}

mat4 gl_matrix(unsigned int which)
{
    GLdouble m[16];
    glGetDoublev(which, m);
    mat4 r;
    for (int i = 0; i < 16; ++i) r[i] = m[i];
    return r;
}

mat4 start_projection()
{
    return perspective(50.0, 400.0 / 300.0, 1.0, 500.0);
}

vec3 seen_at(vec3 eye, vec3 centre, vec3 point)
{
    return to_window(gl_matrix(GL_PROJECTION_MATRIX), look_at(eye, centre, {0, 0, 1}), point,
                     win_width, win_height);
}
