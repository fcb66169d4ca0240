// The web build's GLU entry points on the desktop GL: gluOrtho2D is an
// orthographic projection whose depth runs from -1 to 1.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "support/gl_window.h"

TEST(GluEntry, Ortho2DIsAnOrthoWithDepthFromMinusOneToOne)
{
    const struct {
        double left, right, bottom, top;
    } cases[] = {{0, 400, 0, 300}, {0, 800, 480, 0}, {-2.5, 7, 10, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.right << ", " << c.bottom << ", " << c.top);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(c.left, c.right, c.bottom, c.top);
        const mat4 got = gl_matrix(GL_PROJECTION_MATRIX);
        const mat4 expected = ortho(c.left, c.right, c.bottom, c.top, -1, 1);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], expected[i], 1e-6 * (1 + std::fabs(expected[i]))) << i;
    }
    reset_state();
}
