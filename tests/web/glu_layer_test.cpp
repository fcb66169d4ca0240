// The web build's own GLU routines against the desktop's libGLU: every
// quadric call the scene makes sends the same polygons, vertex for vertex,
// and the look-at and perspective matrices agree.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "core/state.h"
#include "gl/glu_layer.h"
#include "support/gl_window.h"

namespace {

class GluLayer : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }
};

// A tilted orthographic view that keeps a quadric of this size in the window
// and gives its z a part in the window position.
void look_obliquely_at(double size)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.2 * size, 1.2 * size, -0.9 * size, 0.9 * size, -10.0 * size, 10.0 * size);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(-35.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(20.0f, 0.0f, 0.0f, 1.0f);
}

struct quadric_call {
    const char* name;
    bool cylinder;
    double a, b, c; // cylinder: base, top, height; disc: inner, outer, unused
    int slices, rings;
};

void draw_with_libglu(const quadric_call& q)
{
    if (q.cylinder) gluCylinder(p, q.a, q.b, q.c, q.slices, q.rings);
    else gluDisk(p, q.a, q.b, q.slices, q.rings);
}

void draw_with_layer(const quadric_call& q)
{
    if (q.cylinder) glu_layer::cylinder(q.a, q.b, q.c, q.slices, q.rings);
    else glu_layer::disk(q.a, q.b, q.slices, q.rings);
}

const quadric_call* current;

void expect_same_polygons(const std::vector<fb_polygon>& expected, const std::vector<fb_polygon>& got)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(got[i].size(), expected[i].size()) << "polygon " << i;
        for (std::size_t k = 0; k < expected[i].size(); ++k) {
            EXPECT_NEAR(got[i][k].x, expected[i][k].x, 1e-3) << "polygon " << i << " vertex " << k;
            EXPECT_NEAR(got[i][k].y, expected[i][k].y, 1e-3) << "polygon " << i << " vertex " << k;
            EXPECT_NEAR(got[i][k].depth, expected[i][k].depth, 1e-6) << "polygon " << i << " vertex " << k;
        }
    }
}

mat4 matrix_after(void (*apply)(const double*), const double* arguments, GLenum mode)
{
    glMatrixMode(mode == GL_PROJECTION_MATRIX ? GL_PROJECTION : GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f); // the routines multiply the matrix in force
    apply(arguments);
    const mat4 m = gl_matrix(mode);
    glMatrixMode(GL_MODELVIEW);
    return m;
}

void expect_near_matrix(const mat4& got, const mat4& expected)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(got[i], expected[i], 1e-5 * std::max(1.0, std::fabs(expected[i]))) << "element " << i;
    }
}

} // namespace

TEST_F(GluLayer, EveryQuadricOfTheSceneSendsWhatLibGluSends)
{
    const quadric_call calls[] = {
        {"grass disc", false, 0.0, INNER_RADIUS, 0.0, 50, 5},
        {"road ring", false, INNER_RADIUS, INNER_RADIUS + TRACK_WIDTH, 0.0, 50, 5},
        {"car body", true, 2.0, 1.0, 12.0, 10, 12},
        {"wide end of the body, rear wheels", false, 0.0, 2.0, 0.0, 25, 5},
        {"narrow end of the body, front wheels", false, 0.0, 1.0, 0.0, 20, 5},
        {"rear axle", true, 0.5, 0.5, 6.0, 10, 1},
        {"front axle", true, 0.3f, 0.3f, 4.0, 10, 1},
    };
    for (const quadric_call& q : calls) {
        SCOPED_TRACE(q.name);
        current = &q;
        look_obliquely_at(std::max({q.a, q.b, q.c}));
        const std::vector<fb_polygon> expected = feedback([] { draw_with_libglu(*current); });
        const std::vector<fb_polygon> got = feedback([] { draw_with_layer(*current); });
        ASSERT_FALSE(expected.empty());
        expect_same_polygons(expected, got);
    }
}

TEST_F(GluLayer, LookAtMatchesLibGlu)
{
    // The cameras of the views, the vertical line of sight with its own up
    // vector, and an up vector that is not of unit length.
    const double cases[][9] = {
        {250, 0, 100, 0, 0, 0, 0, 0, 1},    {85, 0, 5, 0, 100, 0, 0, 0, 1},
        {115, 0, 5, 70.7, -70.7, 0, 0, 0, 1}, {2, 0, 6, 12, 0, 2, 0, 0, 1},
        {25, 5, 5, 0, 0, 3.05, 0, 0, 1},    {150, 75, 250, -200, -200, 0, 0, 0, 1},
        {0, 0, 200, 0, 0, 0, -1, 0, 0},     {3, -4, 5, 1, 1, 1, 0.5, 2, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye (" << c[0] << ", " << c[1] << ", " << c[2] << ")");
        const mat4 expected = matrix_after(
            [](const double* a) { gluLookAt(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]); }, c,
            GL_MODELVIEW_MATRIX);
        const mat4 got = matrix_after(
            [](const double* a) { glu_layer::look_at(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]); }, c,
            GL_MODELVIEW_MATRIX);
        expect_near_matrix(got, expected);
    }
}

TEST_F(GluLayer, PerspectiveMatchesLibGlu)
{
    // Start values, the driver's seat, the widest and a very narrow field of
    // view, a tall window, and an aspect of zero that leaves the matrix alone.
    const double cases[][4] = {{50, 4.0 / 3.0, 1, 500}, {75, 4.0 / 3.0, 1, 500}, {179.159, 1, 1, 500},
                               {1e-3, 2, 1, 500},       {50, 0.25, 1, 500},      {50, 0, 1, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fovy " << c[0] << ", aspect " << c[1]);
        const mat4 expected = matrix_after([](const double* a) { gluPerspective(a[0], a[1], a[2], a[3]); }, c,
                                           GL_PROJECTION_MATRIX);
        const mat4 got = matrix_after([](const double* a) { glu_layer::perspective(a[0], a[1], a[2], a[3]); }, c,
                                      GL_PROJECTION_MATRIX);
        expect_near_matrix(got, expected);
    }
}
