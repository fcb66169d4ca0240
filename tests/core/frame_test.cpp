// The frame cycle: projection, resizing and display.
#include <GL/glut.h>

#include <cmath>

#include "core/state.h"
#include "render/scene.h"
#include "support/gl_window.h"

namespace {

class Frame : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }
};

void expect_matrix_near(const mat4& actual, const mat4& expected)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5 * (1 + std::fabs(expected[i]))) << "element " << i;
    }
}

} // namespace

TEST_F(Frame, ProjectionIsThePerspectiveOfZoomAndWindow)
{
    expect_matrix_near(gl_matrix(GL_PROJECTION_MATRIX), start_projection());
    zoom = 75.0f;
    set_projection();
    expect_matrix_near(gl_matrix(GL_PROJECTION_MATRIX), perspective(75.0, 4.0 / 3.0, 1.0, 500.0));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
}

TEST_F(Frame, ReshapeSetsViewportAndAspectButNotZoom)
{
    struct {
        int w, h;
        double aspect; // a zero dimension counts as one pixel in the aspect
    } const cases[] = {{800, 600, 800.0 / 600}, {300, 400, 0.75}, {640, 0, 640.0}, {0, 480, 1.0 / 480}, {1, 1, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        reshape(c.w, c.h);
        EXPECT_EQ(win_width, c.w);
        EXPECT_EQ(win_height, c.h);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], c.w);
        EXPECT_EQ(viewport[3], c.h);
        EXPECT_EQ(zoom, 50.0f);
        const mat4 m = gl_matrix(GL_PROJECTION_MATRIX);
        for (double e : m) EXPECT_TRUE(std::isfinite(e));
        expect_matrix_near(m, perspective(50.0, c.aspect, 1.0, 500.0));
    }
}

TEST_F(Frame, DisplayClearsDrawsTheViewAndSwaps)
{
    // Leave stale matrices behind to see that display starts afresh.
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1000, 0, 0);
    glMatrixMode(GL_PROJECTION);
    display();
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // The view-0 frame is now on screen: fog grey at a corner,
    // grass where the camera looks (the origin, at the window centre).
    const float grey[3] = {0.7f, 0.7f, 0.7f};
    EXPECT_TRUE(near_colour(window_pixel(2, 2), grey));
    EXPECT_TRUE(near_colour(window_pixel(200, 150), grass));
}
