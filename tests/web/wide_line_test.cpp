// The web build's wide lines: each segment as the parallelogram a desktop
// GL's wide line covers, its corners half the width from its ends along y
// for a segment that runs more across the window than up it and along x
// for one that runs more up, at its ends' depth; drawn through the desktop
// GL, it lights the pixels the desktop GL's own wide line lights.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gl/wide_line.h"

namespace {

const int WIDTH = 400, HEIGHT = 300;

// gluPerspective(50, 4 / 3, 1, 500), as its manual gives the matrix.
matrix_stack::matrix perspective()
{
    const double f = 1.0 / std::tan(25.0 * M_PI / 180.0), n = 1.0, far = 500.0;
    matrix_stack::matrix m{};
    m[0] = static_cast<float>(f * 3.0 / 4.0);
    m[5] = static_cast<float>(f);
    m[10] = static_cast<float>((far + n) / (n - far));
    m[11] = -1.0f;
    m[14] = static_cast<float>(2.0 * far * n / (n - far));
    return m;
}

// A vertex's window position and depth, from the bottom left of the viewport.
struct window_point {
    double x, y, z;
};

window_point on_window(const matrix_stack::matrix& p, const clip::vertex& v)
{
    double c[4];
    for (int i = 0; i < 4; ++i) c[i] = p[i] * v[0] + p[4 + i] * v[1] + p[8 + i] * v[2] + p[12 + i] * v[3];
    return {(c[0] / c[3] + 1) * WIDTH / 2, (c[1] / c[3] + 1) * HEIGHT / 2, c[2] / c[3]};
}

clip::vertex eye(float x, float y, float z, float red)
{
    return {x, y, z, 1.0f, red, 0.5f, 0.25f, 1.0f};
}

// Which pixels `draw` lights, drawn in white on black, one unit a pixel.
template <typename Draw>
std::vector<bool> lit(Draw draw)
{
    glViewport(0, 0, WIDTH, HEIGHT);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, WIDTH, 0, HEIGHT, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    draw();
    glFinish();
    std::vector<unsigned char> red(WIDTH * HEIGHT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RED, GL_UNSIGNED_BYTE, red.data());
    std::vector<bool> on(red.size());
    for (std::size_t k = 0; k < red.size(); ++k) on[k] = red[k] > 0;
    return on;
}

} // namespace

TEST(WideLine, CornersStandHalfTheWidthFromTheEndsAcrossTheMinorAxisAtTheirDepth)
{
    const matrix_stack::matrix p = perspective();
    wide_line::pixel_steps steps;
    ASSERT_TRUE(wide_line::steps_for(p, WIDTH, HEIGHT, steps));
    const struct {
        clip::vertex a, b;
        bool across; // runs more across the window than up it
    } segments[] = {{eye(-20, -5, -100, 0.1f), eye(30, 10, -150, 0.9f), true},
                    {eye(-2, -20, -80, 0.1f), eye(3, 25, -60, 0.9f), false},
                    // A little off 45 degrees on the window, either way.
                    {eye(-10.2f, -10, -100, 0.1f), eye(10.2f, 10, -100, 0.9f), true},
                    {eye(-10, -10.2f, -100, 0.1f), eye(10, 10.2f, -100, 0.9f), false}};
    for (const auto& s : segments) {
        for (float width : {2.0f, 3.0f, 6.0f}) {
            SCOPED_TRACE(testing::Message() << (s.across ? "across" : "up") << ", width " << width);
            clip::vertex out[6];
            wide_line::widen(s.a, s.b, p, steps, width, out);
            const window_point a = on_window(p, s.a), b = on_window(p, s.b);
            int near_a = 0, near_b = 0;
            for (const clip::vertex& v : out) {
                const window_point w = on_window(p, v);
                const bool at_a = std::hypot(w.x - a.x, w.y - a.y) < std::hypot(w.x - b.x, w.y - b.y);
                const window_point& end = at_a ? a : b;
                (at_a ? near_a : near_b) += 1;
                EXPECT_NEAR(w.z, end.z, 1e-6);
                EXPECT_NEAR(std::fabs(s.across ? w.y - end.y : w.x - end.x), width / 2, 1e-3);
                EXPECT_NEAR(s.across ? w.x : w.y, s.across ? end.x : end.y, 1e-3);
                EXPECT_EQ(v[4], at_a ? s.a[4] : s.b[4]) << "each end's colour";
                EXPECT_EQ(v[3], at_a ? s.a[3] : s.b[3]);
            }
            EXPECT_EQ(near_a, 3);
            EXPECT_EQ(near_b, 3);
        }
    }
}

TEST(WideLine, ItsTrianglesLightThePixelsOfTheDesktopsWideLine)
{
    // One unit a pixel: the window's own coordinates.
    matrix_stack::matrix ortho{};
    ortho[0] = 2.0f / WIDTH;
    ortho[5] = 2.0f / HEIGHT;
    ortho[10] = -1.0f;
    ortho[12] = -1.0f;
    ortho[13] = -1.0f;
    ortho[15] = 1.0f;
    wide_line::pixel_steps steps;
    ASSERT_TRUE(wide_line::steps_for(ortho, WIDTH, HEIGHT, steps));
    // Ends off the pixels' centres, where an edge through a centre may be
    // taken either way by either: across, up, and straight along each.
    const float ends[][4] = {{20.3f, 30.6f, 370.2f, 140.1f}, {50.3f, 20.6f, 120.7f, 280.2f}, {10, 150.2f, 390, 150.2f},
                             {200.25f, 10.75f, 200.25f, 290.75f}};
    for (const auto& e : ends) {
        for (float width : {2.0f, 3.0f, 4.0f}) {
            SCOPED_TRACE(testing::Message() << e[0] << "," << e[1] << " to " << e[2] << "," << e[3] << ", width "
                                            << width);
            const std::vector<bool> desktop = lit([&] {
                glLineWidth(width);
                glBegin(GL_LINES);
                glVertex2f(e[0], e[1]);
                glVertex2f(e[2], e[3]);
                glEnd();
                glLineWidth(1.0f);
            });
            clip::vertex out[6];
            wide_line::widen(eye(e[0], e[1], 0, 1), eye(e[2], e[3], 0, 1), ortho, steps, width, out);
            const std::vector<bool> ours = lit([&] {
                glBegin(GL_TRIANGLES);
                for (const clip::vertex& v : out) glVertex2f(v[0], v[1]);
                glEnd();
            });
            int lit_there = 0, apart = 0;
            for (std::size_t k = 0; k < ours.size(); ++k) {
                lit_there += desktop[k];
                apart += ours[k] != desktop[k];
            }
            EXPECT_GT(lit_there, 100);
            // At most the pixels of the two ends' rows, where GL may stop a
            // pixel short or long.
            EXPECT_LE(apart, 2 * static_cast<int>(width) + 2);
        }
    }
}

TEST(WideLine, AProjectionThatCannotBeUndoneHasNoSteps)
{
    matrix_stack::matrix flat{};
    flat[0] = 1.0f;
    flat[5] = 1.0f;
    flat[15] = 1.0f; // z is lost
    wide_line::pixel_steps steps;
    EXPECT_FALSE(wide_line::steps_for(flat, WIDTH, HEIGHT, steps));
    EXPECT_FALSE(wide_line::steps_for(perspective(), 0, HEIGHT, steps));
}
