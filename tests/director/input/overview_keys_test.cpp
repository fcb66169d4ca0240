// The keys that turn and zoom the overview and steer the pointer's views,
// and the overview's angles in their range however far a drag turns it:
// each as the state text then says, read back.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/state/state_text.h"

namespace {

void press(char key, int times)
{
    output_of([&] {
        for (int i = 0; i < times; ++i) director_keyboard(static_cast<unsigned char>(key), 0, 0);
    });
}

// An angle brought into -180 to 180 by whole turns.
double within_a_turn(double degrees)
{
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

// The state text as written, and read back into a state of its own.
director_state written_and_read()
{
    const std::string text = write_state();
    director_state s = current_state();
    std::string error;
    EXPECT_TRUE(read_state(text, s, error)) << text << ": " << error;
    return s;
}

} // namespace

// Five degrees a press: A turns the azimuth up, D down, round past either
// end; W raises the camera and S lowers it, between 10 and 89 degrees.
TEST_F(Director, KeysTurnTheOverviewFiveDegreesAPress)
{
    const struct {
        char key;
        int presses;
        double azimuth, elevation;
    } cases[] = {
        {'A', 1, -55, 30},
        {'D', 1, -65, 30},
        {'A', 48, within_a_turn(-60 + 48 * 5.0), 30},  // 180: the edge itself
        {'A', 49, within_a_turn(-60 + 49 * 5.0), 30},  // past it: -175
        {'D', 24, within_a_turn(-60 - 24 * 5.0), 30},  // -180
        {'D', 25, within_a_turn(-60 - 25 * 5.0), 30},  // 175
        {'A', 150, within_a_turn(-60 + 150 * 5.0), 30}, // two turns and more
        {'D', 170, within_a_turn(-60 - 170 * 5.0), 30},
        {'W', 11, -60, 85},
        {'W', 12, -60, 89}, // stops at the top
        {'S', 4, -60, 10},  // at the bottom exactly
        {'S', 5, -60, 10},
    };
    for (const auto& c : cases) {
        SetUp();
        press(c.key, c.presses);
        EXPECT_EQ(model.overview.azimuth, static_cast<float>(c.azimuth)) << c.key << " " << c.presses;
        EXPECT_EQ(model.overview.elevation, static_cast<float>(c.elevation)) << c.key << " " << c.presses;
        const director_state s = written_and_read();
        EXPECT_EQ(s.azimuth, static_cast<float>(c.azimuth)) << c.key << " " << c.presses;
        EXPECT_EQ(s.elevation, static_cast<float>(c.elevation)) << c.key << " " << c.presses;
    }
    SetUp();
    EXPECT_EQ(output_of([] { director_keyboard('A', 0, 0); }), "Overview: azimuth -55, elevation 30 degrees.\n");
}

// z zooms out and Z in, by the wheel's factor, between 0.5 and 8.
TEST_F(Director, KeysZoomTheOverviewAsTheWheelDoes)
{
    for (const int presses : {1, 4, 5, 14, 15, 30}) {
        for (const char key : {'z', 'Z'}) {
            SetUp();
            press(key, presses);
            float expected = 1.0f;
            for (int i = 0; i < presses; ++i)
                expected = std::clamp(key == 'Z' ? expected * 1.15f : expected * (1.0f / 1.15f), 0.5f, 8.0f);
            EXPECT_EQ(model.overview.zoom, expected) << key << " " << presses;
            EXPECT_EQ(written_and_read().overview_zoom, expected) << key << " " << presses;
        }
    }
    SetUp();
    press('Z', 15);
    EXPECT_EQ(model.overview.zoom, 8.0f) << "1.15^15 is past 8";
    press('z', 25);
    EXPECT_EQ(model.overview.zoom, 0.5f);
    SetUp();
    director_button(3, GLUT_DOWN, 600, PANEL + 150); // the wheel, away from the user
    const float wheeled = model.overview.zoom;
    SetUp();
    press('Z', 1);
    EXPECT_EQ(model.overview.zoom, wheeled) << "a key's step is the wheel's";
}

// J and L steer views 7 and 8 left and right, I and K up and down, an
// eighth of the way from the middle to an edge a press, stopping there.
TEST_F(Director, KeysSteerThePointersViews)
{
    const struct {
        const char* keys;
        int presses;
        float x, y;
    } cases[] = {
        {"L", 3, 0.375f, 0},  {"J", 8, -1, 0},     {"J", 9, -1, 0},  {"L", 8, 1, 0},
        {"I", 5, 0, -0.625f}, {"K", 12, 0, 1},     {"LK", 2, 0.25f, 0.25f},
    };
    for (const auto& c : cases) {
        SetUp();
        view = 8;
        for (const char* k = c.keys; *k; ++k) press(*k, c.presses);
        EXPECT_EQ(mouse_x, c.x) << c.keys << " " << c.presses;
        EXPECT_EQ(mouse_y, c.y) << c.keys << " " << c.presses;
        const director_state s = written_and_read();
        EXPECT_EQ(s.pointer_x, c.x) << c.keys;
        EXPECT_EQ(s.pointer_y, c.y) << c.keys;
    }
    // The helicopter flies where the pointer says, as when the pointer is there.
    SetUp();
    view = 8;
    press('L', 4);
    press('I', 4);
    draw_view();
    const captured_frame by_keys = derived.captured;
    SetUp();
    view = 8;
    director_pointer(300, PANEL + 75); // (0.5, -0.5) of the 400 x 300 view
    ASSERT_EQ(mouse_x, 0.5f);
    ASSERT_EQ(mouse_y, -0.5f);
    draw_view();
    ASSERT_EQ(by_keys.calls.size(), derived.captured.calls.size());
    for (std::size_t i = 0; i < by_keys.calls.size(); ++i)
        for (int k = 0; k < 9; ++k) EXPECT_EQ(by_keys.calls[i].args[k], derived.captured.calls[i].args[k]) << i;
    SetUp();
    EXPECT_EQ(output_of([] { director_keyboard('K', 0, 0); }), "Pointer at (0, 0.125): views 7 and 8 follow it.\n");
}

// One drag, however far past the window's edge, leaves the azimuth a
// direction from -180 to 180, which the state text reads back; so do many
// small moves of several turns.
TEST_F(Director, ADragOfSeveralTurnsLeavesTheAzimuthInItsRange)
{
    const struct {
        int to_x, steps;
    } cases[] = {{600 + 2000, 1}, {600 - 2000, 1}, {600 + 5000, 1}, {600 - 7300, 1},
                 {600 + 5000, 50}, {600 - 5000, 50}, {600 + 720, 1}, {600 + 719, 1}};
    for (const auto& c : cases) {
        SetUp();
        director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, PANEL + 150);
        for (int k = 1; k <= c.steps; ++k) director_drag(600 + (c.to_x - 600) * k / c.steps, PANEL + 150);
        director_button(GLUT_LEFT_BUTTON, GLUT_UP, c.to_x, PANEL + 150);
        // Half a degree a pixel, against the pointer.
        const double expected = within_a_turn(-60.0 - 0.5 * (c.to_x - 600));
        EXPECT_NEAR(model.overview.azimuth, expected, 1e-3) << c.to_x << " in " << c.steps;
        EXPECT_GE(model.overview.azimuth, -180.0f);
        EXPECT_LE(model.overview.azimuth, 180.0f);
        const std::string text = write_state();
        const director_state s = written_and_read();
        EXPECT_EQ(s.azimuth, model.overview.azimuth) << text;
    }
}
