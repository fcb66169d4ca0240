// The web build's immediate mode against the desktop GL's own: every
// primitive type the layer accepts, drawn once through glBegin and once
// through the layer, must cover the same pixels.
#include <GL/gl.h>

#include <cstdlib>
#include <vector>

#include "gl/immediate.h"
#include "support/gl_window.h"
#include "web/array_draw.h"

namespace {

struct vertex_xy {
    float x, y;
};

// With `cull` GL_FRONT or GL_BACK, the triangles facing that way are left out.
std::vector<unsigned char> drawn(GLenum mode, const std::vector<vertex_xy>& vertices, bool through_layer,
                                 GLenum cull = GL_NONE)
{
    glViewport(0, 0, 400, 300);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 400, 0, 300, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glPointSize(3.0f);
    glLineWidth(2.0f);
    if (cull != GL_NONE) {
        glEnable(GL_CULL_FACE);
        glCullFace(cull);
    }
    if (through_layer) {
        immediate::colour(1.0f, 0.5f, 0.25f);
        immediate::begin(mode);
        for (const vertex_xy& v : vertices) immediate::vertex(v.x, v.y, 0.0f);
        immediate::end();
    } else {
        glColor3f(1.0f, 0.5f, 0.25f);
        glBegin(mode);
        for (const vertex_xy& v : vertices) glVertex3f(v.x, v.y, 0.0f);
        glEnd();
    }
    glPointSize(1.0f);
    glLineWidth(1.0f);
    glDisable(GL_CULL_FACE);
    glFinish();
    std::vector<unsigned char> rgb(400 * 300 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

} // namespace

TEST(ImmediateLayer, EveryPrimitiveCoversWhatTheDesktopsGLCovers)
{
    // A convex pentagon, a zigzag of six, and eight points for the rest.
    const std::vector<vertex_xy> pentagon = {{200, 40}, {330, 120}, {290, 260}, {110, 260}, {70, 120}};
    const std::vector<vertex_xy> zigzag = {{40, 40}, {60, 200}, {160, 50}, {180, 230}, {300, 60}, {330, 250}};
    const std::vector<vertex_xy> eight = {{30, 30}, {120, 40},  {110, 150}, {20, 140},
                                          {200, 60}, {380, 50}, {370, 280}, {210, 270}};
    const std::vector<vertex_xy> seven = {{40, 40}, {60, 200}, {160, 50}, {180, 230}, {300, 60}, {330, 250}, {390, 20}};
    const struct {
        GLenum mode;
        const char* name;
        const std::vector<vertex_xy>* vertices;
    } cases[] = {
        {GL_POINTS, "GL_POINTS", &eight},         {GL_LINES, "GL_LINES", &eight},
        {GL_LINE_STRIP, "GL_LINE_STRIP", &zigzag}, {GL_LINE_LOOP, "GL_LINE_LOOP", &pentagon},
        {GL_TRIANGLES, "GL_TRIANGLES", &zigzag},   {GL_TRIANGLE_STRIP, "GL_TRIANGLE_STRIP", &zigzag},
        {GL_TRIANGLE_FAN, "GL_TRIANGLE_FAN", &pentagon}, {GL_QUADS, "GL_QUADS", &eight},
        {GL_QUAD_STRIP, "GL_QUAD_STRIP", &zigzag}, {GL_POLYGON, "GL_POLYGON", &pentagon},
        // Vertices left over that complete no primitive: GL draws none of them.
        {GL_LINES, "GL_LINES, one over", &seven},  {GL_TRIANGLES, "GL_TRIANGLES, two over", &eight},
        {GL_QUADS, "GL_QUADS, three over", &seven}, {GL_QUAD_STRIP, "GL_QUAD_STRIP, one over", &seven},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> desktop = drawn(c.mode, *c.vertices, false);
        const std::vector<unsigned char> layer = drawn(c.mode, *c.vertices, true);
        int lit = 0, apart = 0, other_colour = 0;
        for (std::size_t k = 0; k < desktop.size(); k += 3) {
            lit += desktop[k] > 0;
            apart += (desktop[k] > 0) != (layer[k] > 0);
            if (desktop[k] > 0 && layer[k] > 0)
                for (int c = 0; c < 3; ++c) other_colour += std::abs(desktop[k + c] - layer[k + c]) > 2;
        }
        EXPECT_GT(lit, 20) << "nothing drawn";
        EXPECT_EQ(other_colour, 0) << "in another colour";
        // The two may split a quad or a polygon along another diagonal, so an
        // edge pixel may fall either way; no more.
        EXPECT_LE(apart, lit / 100 + 2);
    }
}

// Each triangle keeps the winding GL gives it, so that it faces the same way:
// with either side culled, the layer covers what the desktop's GL covers.
TEST(ImmediateLayer, EveryTriangleFacesTheWayGLTurnsIt)
{
    const std::vector<vertex_xy> pentagon = {{200, 40}, {330, 120}, {290, 260}, {110, 260}, {70, 120}};
    const std::vector<vertex_xy> zigzag = {{40, 40}, {60, 200}, {160, 50}, {180, 230}, {300, 60}, {330, 250}};
    const std::vector<vertex_xy> two_quads = {{30, 30}, {120, 40}, {110, 150}, {20, 140},
                                              {200, 60}, {210, 270}, {370, 280}, {380, 50}};
    const struct {
        GLenum mode;
        const char* name;
        const std::vector<vertex_xy>* vertices;
    } cases[] = {
        {GL_TRIANGLES, "GL_TRIANGLES", &zigzag},   {GL_TRIANGLE_STRIP, "GL_TRIANGLE_STRIP", &zigzag},
        {GL_TRIANGLE_FAN, "GL_TRIANGLE_FAN", &pentagon}, {GL_QUADS, "GL_QUADS, one each way", &two_quads},
        {GL_QUAD_STRIP, "GL_QUAD_STRIP", &zigzag}, {GL_POLYGON, "GL_POLYGON", &pentagon},
    };
    for (const auto& c : cases) {
        int lit_either = 0;
        for (GLenum cull : {GL_BACK, GL_FRONT}) {
            SCOPED_TRACE(testing::Message() << c.name << (cull == GL_BACK ? ", back culled" : ", front culled"));
            const std::vector<unsigned char> desktop = drawn(c.mode, *c.vertices, false, cull);
            const std::vector<unsigned char> layer = drawn(c.mode, *c.vertices, true, cull);
            int lit = 0, apart = 0;
            for (std::size_t k = 0; k < desktop.size(); k += 3) {
                lit += desktop[k] > 0;
                apart += (desktop[k] > 0) != (layer[k] > 0);
            }
            lit_either += lit;
            EXPECT_LE(apart, lit / 100 + 2);
        }
        EXPECT_GT(lit_either, 20) << c.name << ": nothing drawn";
    }
}

// How many points each primitive hands on to be drawn, as separate lines or
// triangles, worked out by hand: n vertices make n / 2 lines, n - 1 lines of
// a strip, n of a loop, n / 3 triangles, n - 2 of a strip or fan or polygon,
// n / 4 quads of two triangles, and (n - 2) / 2 quads of a quad strip.
TEST(ImmediateLayer, EachPrimitiveHandsOnThePointsGLDrawsForIt)
{
    const struct {
        GLenum mode;
        const char* name;
        int vertices, points;
    } cases[] = {
        {GL_POINTS, "GL_POINTS", 3, 3},
        {GL_LINES, "GL_LINES", 7, 6},
        {GL_LINES, "GL_LINES of one", 1, 0},
        {GL_LINE_STRIP, "GL_LINE_STRIP", 4, 6},
        {GL_LINE_STRIP, "GL_LINE_STRIP of one", 1, 0},
        {GL_LINE_LOOP, "GL_LINE_LOOP", 4, 8},
        {GL_LINE_LOOP, "GL_LINE_LOOP of two", 2, 4},
        {GL_LINE_LOOP, "GL_LINE_LOOP of one", 1, 0},
        {GL_TRIANGLES, "GL_TRIANGLES", 8, 6},
        {GL_TRIANGLES, "GL_TRIANGLES of two", 2, 0},
        {GL_TRIANGLE_STRIP, "GL_TRIANGLE_STRIP", 5, 9},
        {GL_TRIANGLE_FAN, "GL_TRIANGLE_FAN", 5, 9},
        {GL_TRIANGLE_FAN, "GL_TRIANGLE_FAN of two", 2, 0},
        {GL_QUADS, "GL_QUADS", 7, 6},
        {GL_QUADS, "GL_QUADS of three", 3, 0},
        {GL_QUAD_STRIP, "GL_QUAD_STRIP", 7, 12},
        {GL_QUAD_STRIP, "GL_QUAD_STRIP of three", 3, 0},
        {GL_POLYGON, "GL_POLYGON", 6, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        points_drawn = 0;
        immediate::begin(c.mode);
        for (int k = 0; k < c.vertices; ++k) immediate::vertex(static_cast<float>(k), static_cast<float>(k * k), 0.0f);
        immediate::end();
        EXPECT_EQ(points_drawn, static_cast<std::size_t>(c.points));
    }
}
