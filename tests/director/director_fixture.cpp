/*
 * Puts the program back to a known state for each test and gives the tests two sides to compare.
 * One side works a camera out from its documented arguments and projects its points through the
 * overview's own GL matrices into window pixels. The other runs the real drawing and searches the
 * primitives or pixels it sent for lines, line ends and characters. The helpers read the program's
 * globals and the current GL context, so a test sets car, view and window first.
 */
#include "director/director_fixture.h"

#include <GL/glut.h>

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/exercises/exercise_mode.h"
#include "director/model/palette.h"
#include "director/state/state_text.h"
#include "director/camera/your_camera.h"
#include "director/app/window.h"
#include "director/frame/frame.h"
#include "director/overview/overview.h"
#include "director/overview/overview_camera.h"

void Director::SetUp()
{
    reset_state();
    model = director_model{};
    // Comes after the model is replaced, so the window size is set on the fresh model and not
    // wiped with the old one.
    director_reshape(WIDTH, HEIGHT);
}

mat4 rigid_inverse(const mat4& m)
{
    mat4 r = identity();
    // Matrices are column-major, so this transposes the rotation, which inverts it only while
    // there is no scale or shear.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r[col * 4 + row] = m[row * 4 + col];
    // Uses the transposed rotation already in r, so it must follow the loop above. With no
    // rotation, a translation of (5, 0, 0) becomes (-5, 0, 0).
    for (int row = 0; row < 3; ++row)
        r[12 + row] = -(r[row] * m[12] + r[4 + row] * m[13] + r[8 + row] * m[14]);
    return r;
}

documented_camera world_camera_of(vec3 eye, vec3 centre, double fovy)
{
    return {rigid_inverse(look_at(eye, centre, {0, 0, 1})), fovy, 400.0 / 300.0};
}

vec3 eye_point(const documented_camera& c, double x, double y, double z)
{
    return transform(c.to_world, {x, y, z});
}

vec3 eye_direction(const documented_camera& c, double x, double y, double z)
{
    // Subtracting the transformed origin cancels the translation and leaves only the rotation.
    const vec3 a = eye_point(c, 0, 0, 0), b = eye_point(c, x, y, z);
    return {b.x - a.x, b.y - a.y, b.z - a.z};
}

mat4 car_to_world(float dz)
{
    return rigid_inverse(world_in_car_frame(car_x_pos, car_y_pos, dz, car_direction));
}

overview_camera overview_matrices()
{
    set_overview_camera();
    return {gl_matrix(GL_PROJECTION_MATRIX), gl_matrix(GL_MODELVIEW_MATRIX)};
}

vec3 in_overview(const overview_camera& o, vec3 p)
{
    vec3 at = to_window(o.projection, o.modelview, p, overview_width(), row_height());
    // to_window worked as if the overview began at x = 0; in the default window its x of 200
    // becomes 600.
    at.x += left_width();

    return at;
}

bool inside_overview(vec3 at, double margin)
{
    // Depth strictly between 0 and 1 rejects points outside the near and far planes, which may
    // still land within the rectangle.
    return at.x > left_width() + margin && at.x < model.window.width - margin && at.y > margin &&
           at.y < row_height() - margin && at.z > 0 && at.z < 1;
}

std::vector<fb_item> overview_feedback()
{
    draw_view();
    return feedback_items(draw_overview);
}

bool ray_drawn(const std::vector<fb_item>& items, vec3 from, vec3 towards, const float* colour, double min_length)
{
    const double dx = towards.x - from.x, dy = towards.y - from.y, d = std::hypot(dx, dy);
    for (const fb_item& item : items) {
        if (item.token != GL_LINE_TOKEN || !near_colour(item.vertices[0], colour)) continue;
        // Either end may be the one at `from`, so both orders are tried.
        for (int end = 0; end < 2; ++end) {
            const fb_vertex& a = item.vertices[end];
            const fb_vertex& b = item.vertices[1 - end];
            if (std::hypot(a.x - from.x, a.y - from.y) > 1.0) continue;
            const double ex = b.x - from.x, ey = b.y - from.y, length = std::hypot(ex, ey);
            // The quotient is the cosine of the angle between the two directions; above 0.999
            // means within about 2.6 degrees.
            if (length >= min_length && (ex * dx + ey * dy) / (length * d) > 0.999) return true;
        }
    }
    return false;
}

int line_ends_at_radius(const std::vector<fb_item>& items, vec3 centre, double radius, const float* colour)
{
    // Counts ends, not lines: a segment with both ends on the circle adds 2.
    int n = 0;
    for (const fb_item& item : items)
        if (item.token == GL_LINE_TOKEN && near_colour(item.vertices[0], colour))
            for (const fb_vertex& v : item.vertices)
                if (std::fabs(std::hypot(v.x - centre.x, v.y - centre.y) - radius) < 0.5) ++n;
    return n;
}

bool apply_text(const std::string& text)
{
    // Reading goes into a copy, applied only on success.
    director_state s = current_state();
    std::string error;
    if (!read_state(text, s, error)) {
        ADD_FAILURE() << text << ": " << error;
        return false;
    }
    apply_state_and_exercise(s);
    return true;
}

std::vector<unsigned char> view_pixels()
{
    draw_director_frame();
    glFinish();
    std::vector<unsigned char> rgb(400 * 300 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

std::vector<glyph_box> characters(const std::vector<fb_item>& items)
{
    const float* text_colours[] = {TEXT_COLOUR, SELECTED_COLOUR, FAULT_COLOUR};
    std::vector<glyph_box> out;
    for (const fb_item& item : items) {
        if (item.token != GL_POLYGON_TOKEN || item.vertices.empty()) continue;
        bool text = false;
        for (const float* c : text_colours) text = text || near_colour(item.vertices[0], c);
        if (!text) continue;
        glyph_box b{item.vertices[0].x, item.vertices[0].y, item.vertices[0].x, item.vertices[0].y};
        for (const fb_vertex& v : item.vertices) {
            b.x0 = std::min(b.x0, static_cast<double>(v.x));
            b.y0 = std::min(b.y0, static_cast<double>(v.y));
            b.x1 = std::max(b.x1, static_cast<double>(v.x));
            b.y1 = std::max(b.y1, static_cast<double>(v.y));
        }
        // A quad may come as the two triangles either side of its diagonal.
        const bool same = !out.empty() && out.back().x0 == b.x0 && out.back().y0 == b.y0 && out.back().x1 == b.x1 &&
                          out.back().y1 == b.y1;
        // Only the previous box is compared, so the two triangles of a quad must arrive one after
        // the other.
        if (!same) out.push_back(b);
    }
    return out;
}
