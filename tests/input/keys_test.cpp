// Function keys, arrow keys and the pointer.
#include <GL/glut.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/state.h"
#include "support/gl_window.h"

namespace {

// Checks how special keys and the pointer change the view, zoom, height, movie mode and mouse
// position. A key goes straight to the handler while its output is captured; the tests then
// compare the message, the global variables and, for zoom, the projection matrix read back from
// OpenGL. Expected widths are built by the same single-precision steps, so they can be compared
// exactly, while the matrix is compared within a tolerance. One test replaces standard output to
// see which view is current when a message is written. Since the state is global, the fixture
// resets it around each test.
class Keys : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }
};

std::string press(int key)
{
    return output_of([&] { keys(key, 5, 7); });
}

double projection_focal()
{
    // Element 5 is the vertical scale of a perspective matrix. Unlike element 0 it does not depend
    // on the window's aspect ratio, so the zoom alone decides it.
    return gl_matrix(GL_PROJECTION_MATRIX)[5]; // 1 / tan(zoom / 2)
}

double focal_of(double zoom_degrees)
{
    // Dividing by 360 rather than 180 halves the angle while turning it into radians: 90 degrees
    // gives pi / 4 and a focal value of 1.
    return 1.0 / std::tan(zoom_degrees * std::acos(-1.0) / 360.0);
}

} // namespace

TEST_F(Keys, ViewKeysSelectTheirViewStopMovieModeAndAnnounceIt)
{
    const struct {
        int key;
        int view;
        const char* message;
    } table[] = {
        {GLUT_KEY_F1, 0, "Distant, fixed viewpoint.\n"},
        {GLUT_KEY_F2, 1, "View from a panning camera inside the track.\n"},
        {GLUT_KEY_F3, 2, "View from a panning camera outside the track.\n"},
        {GLUT_KEY_F4, 3, "View from the driver's seat.\n"},
        {GLUT_KEY_F5, 4, "Looking at a house while driving around.\n"},
        {GLUT_KEY_F6, 5, "Looking back from the car in front.\n"},
        {GLUT_KEY_F7, 6, "View from another car.\n"},
        {GLUT_KEY_F8, 7, "View from a balloon: use mouse to change viewing direction.\n"},
        {GLUT_KEY_F9, 8, "View from a helicopter: move mouse to fly around.\n"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.message);
        reset_state();
        // Start from a view that differs from the one expected in every row but F7's, with movie
        // mode on, so that a key which changes nothing is noticed.
        view = 6;
        movie_mode = true;
        myclock = 17;
        next_switch_time = 2100;
        EXPECT_EQ(press(row.key), row.message);
        EXPECT_EQ(view, row.view);
        EXPECT_FALSE(movie_mode);
        EXPECT_EQ(myclock, 17) << "the counters are left as they are";
        EXPECT_EQ(next_switch_time, 2100);
        // F4 sets its own height and zoom, which have a test of their own below.
        if (row.key != GLUT_KEY_F4) {
            EXPECT_EQ(height, 5.0f);
            EXPECT_EQ(zoom, 50.0f);
        }
    }
}

namespace {

// The view number at the moment a message is first written: standard output
// swapped for a stream that notes it.
int seen_at_write = -1;

ssize_t note_view(void*, const char*, size_t size)
{
    // Only the first write counts; -1 means nothing has been written yet, as no view has a
    // negative number.
    if (seen_at_write < 0) seen_at_write = view;
    // Claiming the full size tells stdio that the bytes were consumed; a smaller count would be
    // taken as a write error.
    return static_cast<ssize_t>(size);
}

} // namespace

TEST_F(Keys, PanningViewsPrintBeforeTheViewChanges)
{
    std::fflush(stdout);
    FILE* const old = stdout;
    stdout = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, note_view, nullptr, nullptr});
    ASSERT_NE(stdout, nullptr);
    const struct {
        int key, seen;
    } cases[] = {{GLUT_KEY_F2, 4}, {GLUT_KEY_F3, 4}, {GLUT_KEY_F1, 0}, {GLUT_KEY_F4, 3}, {GLUT_KEY_F9, 8}};
    // Results are collected and checked later, because a failure message printed now would go to
    // the replaced stream and be lost.
    std::vector<int> seen;
    for (const auto& c : cases) {
        // No key in the table selects view 4, so seeing 4 means the message was written before the
        // view changed.
        view = 4;
        seen_at_write = -1;
        keys(c.key, 0, 0);
        seen.push_back(seen_at_write);
    }
    // Close before restoring: the other way round, this would close the real standard output.
    std::fclose(stdout);
    stdout = old;
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cases[i].seen) << "case " << i;
}

TEST_F(Keys, DriversSeatSetsHeightAndZoomAndRebuildsTheProjection)
{
    // Both values start away from 75 and 6, so the key has to set them itself.
    zoom = 30;
    height = -2;
    press(GLUT_KEY_F4);
    EXPECT_EQ(height, 6.0f);
    EXPECT_EQ(zoom, 75.0f);
    EXPECT_NEAR(projection_focal(), focal_of(75), 1e-6);
    // Back in the distant view, the wide field of view and the new height stay.
    EXPECT_EQ(press(GLUT_KEY_F1), "Distant, fixed viewpoint.\n");
    EXPECT_EQ(height, 6.0f);
    EXPECT_NEAR(projection_focal(), focal_of(75), 1e-6);
}

TEST_F(Keys, MovieKeyStartsMovieModeFromTheBeginning)
{
    // The second round presses the key with movie mode already on, which must restart the counters
    // just the same.
    for (int round = 0; round < 2; ++round) {
        myclock = 1234;
        next_switch_time = 4000;
        EXPECT_EQ(press(GLUT_KEY_F10), "Movie mode: views change at random intervals.\n");
        EXPECT_TRUE(movie_mode);
        EXPECT_EQ(myclock, 0);
        EXPECT_EQ(next_switch_time, 0);
    }
}

TEST_F(Keys, ArrowsChangeZoomAndHeightAndPrintTheValueInForce)
{
    // Zoom steps in single precision: 50 * 1.2 is not exactly 60, yet prints so.
    const float wider = 50.0f * 1.2f, widest = wider * 1.2f, back = widest / 1.2f;
    const struct {
        int key;
        const char* output;
        float zoom, height;
    } sequence[] = {
        {GLUT_KEY_LEFT, "Zoom angle = 60\n", wider, 5},
        {GLUT_KEY_LEFT, "Zoom angle = 72\n", widest, 5},
        {GLUT_KEY_RIGHT, "Zoom angle = 60\n", back, 5},
        {GLUT_KEY_UP, "Height = 6\n", back, 6},
        {GLUT_KEY_DOWN, "Height = 5\n", back, 5},
        {GLUT_KEY_DOWN, "Height = 4\n", back, 4},
    };
    // There is no reset between steps; each expectation builds on the state the previous press
    // left.
    for (const auto& step : sequence) {
        SCOPED_TRACE(step.output);
        EXPECT_EQ(press(step.key), step.output);
        EXPECT_EQ(zoom, step.zoom);
        EXPECT_EQ(height, step.height);
        EXPECT_NEAR(projection_focal(), focal_of(step.zoom), 1e-6);
    }
    for (int i = 0; i < 10; ++i) press(GLUT_KEY_DOWN);
    EXPECT_EQ(height, -6.0f) << "the height has no floor";
}

TEST_F(Keys, WideningStopsShortOfAHalfTurn)
{
    // From 50 the widths are 60, 72, 86.4, 103.68, 124.416, 149.299, 179.159;
    // the next would be 215 and is refused.
    float expected = 50.0f;
    for (int i = 0; i < 7; ++i) expected = expected * 1.2f;
    // These two checks confirm that seven widenings really are the most that fit once float
    // rounding is included.
    ASSERT_LT(expected, 180.0f);
    ASSERT_GE(expected * 1.2f, 180.0f);
    std::string last;
    // Seven presses are accepted and five refused, so the text kept comes from a refused press and
    // must still show the width in force.
    for (int i = 0; i < 12; ++i) last = press(GLUT_KEY_LEFT);
    EXPECT_EQ(zoom, expected);
    std::ostringstream line;
    line << "Zoom angle = " << expected << "\n";
    EXPECT_EQ(last, line.str());
    for (double e : gl_matrix(GL_PROJECTION_MATRIX)) EXPECT_TRUE(std::isfinite(e));
    EXPECT_NEAR(projection_focal(), focal_of(expected), 1e-6);
}

// A width of exactly 180 degrees is refused, the float just under it taken:
// 150 widened by 1.2 in single precision is exactly 180.
TEST_F(Keys, WideningToExactlyAHalfTurnIsRefused)
{
    // 1.2f lies slightly above 1.2, so the true product is about 180.000007; floats are about
    // 0.000015 apart there, and it rounds to 180.
    ASSERT_EQ(150.0f * 1.2f, 180.0f);
    const float below = std::nextafter(150.0f, 0.0f);
    ASSERT_LT(below * 1.2f, 180.0f);
    const struct {
        float from, zoom;
    } cases[] = {{150.0f, 150.0f}, {below, below * 1.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        zoom = c.from;
        const std::string out = press(GLUT_KEY_LEFT);
        EXPECT_EQ(zoom, c.zoom);
        char line[64];
        // With six significant digits the accepted width also prints as 180, so only the exact
        // comparison above shows that it stayed below.
        std::snprintf(line, sizeof line, "Zoom angle = %g\n", static_cast<double>(c.zoom));
        EXPECT_EQ(out, line);
        // The tolerance is relative because the focal value near 180 degrees is about 1e-7: an
        // absolute 1e-6 would accept even zero.
        EXPECT_NEAR(projection_focal(), focal_of(c.zoom), 1e-6 * focal_of(c.zoom));
    }
}

// Each press narrows by 1.2 in single precision, a division each time, down
// to the narrowest width kept, 1e-28 degrees: the first step under it is
// refused and every press after it too.
TEST_F(Keys, NarrowingStepsDownInSinglePrecisionToTheNarrowestWidth)
{
    float expected = 50.0f;
    int steps = 0;
    for (int i = 0; i < 400; ++i) {
        const float next = expected / 1.2f;
        // Once a step is refused, the expected width stays put and the same quotient is refused on
        // each later round. From 50 that happens after about 375 steps, within the 400 presses.
        if (next >= 1e-28f) {
            expected = next;
            ++steps;
        }
        const std::string out = press(GLUT_KEY_RIGHT);
        // Stop at the first mismatch, since each later width depends on this one.
        ASSERT_EQ(zoom, expected) << "press " << i;
        char line[64];
        std::snprintf(line, sizeof line, "Zoom angle = %g\n", static_cast<double>(expected));
        ASSERT_EQ(out, line) << "press " << i;
    }
    EXPECT_LT(steps, 400) << "the narrowest width was never reached";
    EXPECT_GE(zoom, 1e-28f);
    EXPECT_LT(zoom / 1.2f, 1e-28f);
}

TEST_F(Keys, NarrowingKeepsTheProjectionFinite)
{
    std::string last;
    for (int i = 0; i < 2000; ++i) last = press(GLUT_KEY_RIGHT);
    EXPECT_GT(zoom, 0.0f);
    std::ostringstream line;
    line << "Zoom angle = " << zoom << "\n";
    EXPECT_EQ(last, line.str());
    const mat4 m = gl_matrix(GL_PROJECTION_MATRIX);
    // The cast matters: a value can be finite as a double and still overflow a float.
    for (double e : m) EXPECT_TRUE(std::isfinite(static_cast<float>(e)));
    // An identity matrix is finite too, so the loop above would not notice a projection left
    // unbuilt.
    EXPECT_NE(m, identity()) << "the projection must still be a perspective";
    // A frame of the whole scene through it stays finite.
    for (const fb_polygon& polygon : frame_polygons())
        for (const fb_vertex& v : polygon) ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    // And it widens back again.
    for (int i = 0; i < 2000; ++i) press(GLUT_KEY_LEFT);
    // Widening climbs back through nearly the same widths, the last under 180 being about 179.16;
    // 170 leaves room for rounding drift.
    EXPECT_GT(zoom, 170.0f);
}

TEST_F(Keys, UnboundKeysDoNothing)
{
    // In GLUT's numbering 11 and 12 are F11 and F12, and 108 is the Insert key again.
    const int unbound[] = {0, 11, 12, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN, GLUT_KEY_HOME, GLUT_KEY_INSERT, 99, 108, 500, -1};
    for (int key : unbound) {
        EXPECT_EQ(press(key), "") << key;
        EXPECT_EQ(view, 0);
        EXPECT_EQ(zoom, 50.0f);
        EXPECT_EQ(height, 5.0f);
        EXPECT_FALSE(movie_mode);
    }
}

TEST(KeysDeath, EndEndsTheProgramWithStatusZero)
{
    EXPECT_EXIT(keys(GLUT_KEY_END, 0, 0), testing::ExitedWithCode(0), "");
}

TEST_F(Keys, PointerMapsTheWindowOntoMinusOneToOne)
{
    // Each coordinate maps as 2 * position / size - 1, with y growing downwards: x = 100 of 400
    // gives -0.5, and y = 3 with height 0 counted as 1 gives 5, so results are not clamped.
    const struct {
        int w, h, x, y;
        float mx, my;
    } cases[] = {
        {400, 300, 0, 0, -1, -1},
        {400, 300, 400, 300, 1, 1},
        {400, 300, 200, 150, 0, 0},
        {400, 300, 100, 225, -0.5f, 0.5f},
        {400, 300, 1, 299, static_cast<float>(2.0 / 400 - 1), static_cast<float>(598.0 / 300 - 1)},
        {640, 480, 480, 120, 0.5f, -0.5f},
        {400, 0, 200, 3, 0, 5},  // a zero dimension counts as one pixel
        {0, 300, 2, 150, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.x << ", " << c.y);
        win_width = c.w;
        win_height = c.h;
        mouse(c.x, c.y);
        EXPECT_EQ(mouse_x, c.mx);
        EXPECT_EQ(mouse_y, c.my);
    }
}
