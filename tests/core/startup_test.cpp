// Start-up: constants, start values, the window and GL state it builds, and
// the help text.
#include <GL/glut.h>

#include <cmath>
#include <cstring>

#include "core/state.h"
#include "support/gl_window.h"

TEST(Constants, HaveTheirExactSinglePrecisionValues)
{
    const float pi_literal = 3.1415926f;
    EXPECT_EQ(PI, pi_literal);
    // One unit in the last place below the float nearest pi.
    EXPECT_EQ(PI, std::nextafter(static_cast<float>(3.14159265358979323846), 0.0f));
    // Doubling a float only raises its exponent, so no rounding comes in: 3.14159250 becomes
    // exactly twice that, shown as 6.28318501.
    EXPECT_EQ(TWO_PI, 6.28318501f);
    EXPECT_EQ(TWO_PI, pi_literal * 2.0f);
    EXPECT_EQ(RAD_TO_DEG, 57.2957840f);
    EXPECT_EQ(RAD_TO_DEG, 180.0f / pi_literal);
    EXPECT_EQ(TRACK_MIDDLE, 100.0f);
    EXPECT_EQ(TRACK_WIDTH, 20.0f);
    // The track's middle less half its width: 100 - 20 / 2 = 90.
    EXPECT_EQ(INNER_RADIUS, 90.0f);
}

TEST(StartUp, PrintsTheHelpText)
{
    // The whole output is compared, so anything printed before or after the help text fails this
    // too.
    EXPECT_EQ(startup_output,
              "Change view point:\n"
              "   Press keys F1, F2, ..., F9.  Movie mode: F10.\n"
              "Bumpiness:\n"
              "   Press 'b' to toggle bumpy road conditions.\n"
              "   Press '<' ('>') to decrease (increase) bumpiness.\n"
              "Fog:\n"
              "   Press 'f' to toggle fog effect.\n"
              "   Press '+' ('-') to increase (decrease) fog.\n"
              "Quit:\n"
              "   Press ESC to stop program.\n"
              "Keep window small for fast action!\n");
}

TEST(StartUp, OpensADoubleBufferedWindowWithDepth)
{
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 400);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 300);
    EXPECT_EQ(glutGet(GLUT_WINDOW_DOUBLEBUFFER), 1);
    EXPECT_EQ(glutGet(GLUT_WINDOW_RGBA), 1);
    EXPECT_GT(glutGet(GLUT_WINDOW_DEPTH_SIZE), 0);
    EXPECT_NE(p, nullptr);
}

TEST(StartUp, SetsDepthTestFogParametersAndFogGreyBackground)
{
    // These flags come from the live GL context, not from a saved copy, so a test that ran earlier
    // and left fog enabled would fail here.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_EXP);
    GLfloat colour[4], density = 0, clear[4];
    glGetFloatv(GL_FOG_COLOR, colour);
    glGetFloatv(GL_FOG_DENSITY, &density);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // Fog and background share one grey, so that distant objects fade into the background instead
    // of standing out against it.
    const float grey[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(colour[i], grey[i]);
        EXPECT_FLOAT_EQ(clear[i], grey[i]);
    }
    EXPECT_FLOAT_EQ(density, 0.01f);
}

TEST(StartUp, StateHasItsStartValues)
{
    // Read from state_at_start because other tests change the live variables.
    const program_state& s = state_at_start;
    EXPECT_EQ(s.view, 0);
    EXPECT_FALSE(s.movie_mode);
    EXPECT_EQ(s.myclock, 0);
    EXPECT_EQ(s.next_switch_time, 0);
    EXPECT_EQ(s.car_direction, 0.0f);
    // Not the place drive() works out for direction 0, which is (0, 100): the first tick moves the
    // car from (100, 0) to about (0.05, 100).
    EXPECT_EQ(s.car_x_pos, 100.0f);
    EXPECT_EQ(s.car_y_pos, 0.0f);
    EXPECT_EQ(s.car_z_pos, 0.0f);
    EXPECT_EQ(s.bumpiness, 0.0f);
    EXPECT_FALSE(s.fog_enabled);
    EXPECT_EQ(s.fog_density, 0.01f);
    EXPECT_EQ(s.zoom, 50.0f);
    EXPECT_EQ(s.height, 5.0f);
    EXPECT_EQ(s.win_width, 400);
    EXPECT_EQ(s.win_height, 300);
    EXPECT_EQ(s.mouse_x, 0.0f);
    EXPECT_EQ(s.mouse_y, 0.0f);
    const float grey[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    // A comparison of all 16 bytes, so the four floats must match bit for bit; the next line does
    // the same to the live array.
    EXPECT_EQ(std::memcmp(s.fog, grey, sizeof grey), 0);
    EXPECT_EQ(std::memcmp(fog, grey, sizeof grey), 0) << "the fog colour never changes";
}
