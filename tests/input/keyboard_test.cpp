// Character keys: fog, road bumps and quitting.
#include <GL/gl.h>

#include <cfloat>
#include <cmath>
#include <sstream>

#include "core/state.h"
#include "support/gl_window.h"

namespace {

// Checks what character keys do to fog and road bumps, judged by the text printed, the program's
// own variables and the fog state OpenGL holds. Keys go in as a string, fed one character at a
// time to the key handler while output is captured, so a sequence is judged by its whole text and
// its final state. That state is global, hence the reset around each fixture test. Two tests
// repeat a key hundreds of times to find where doubling stops, and the last checks the exit in a
// death test.
class Keyboard : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }

    std::string press(const char* keys_pressed)
    {
        return output_of([&] {
            // The loop ends at the terminating null, so character 0 cannot be pressed through this
            // helper.
            for (const char* k = keys_pressed; *k; ++k) keyboard(static_cast<unsigned char>(*k), 10, 20);
        });
    }

    float gl_fog_density()
    {
        GLfloat d = 0;
        glGetFloatv(GL_FOG_DENSITY, &d);
        return d;
    }
};

} // namespace

TEST_F(Keyboard, KeySequencesPrintTheirMessagesAndSetTheState)
{
    const struct {
        const char* keys;
        const char* output;
        bool fog_on;
        float density;
        float bumps;
    } cases[] = {
        {"f", "It's foggy: use +/- to change fog density.\nFog density: 0.01\n", true, 0.01f, 0},
        {"f++", "It's foggy: use +/- to change fog density.\nFog density: 0.01\nFog density: 0.02\nFog density: 0.04\n",
         true, 0.04f, 0},
        {"ff", "It's foggy: use +/- to change fog density.\nFog density: 0.01\nIt's a clear day!\n", false, 0.01f, 0},
        {"-", "Fog density: 0.005\n", false, 0.005f, 0},
        {"+++f", "Fog density: 0.02\nFog density: 0.04\nFog density: 0.08\n"
                 "It's foggy: use +/- to change fog density.\nFog density: 0.01\n",
         true, 0.01f, 0},
        {"b", "Bumpy road!  Use ',' and '>' to change bumpiness.\n", false, 0.01f, 0.1f},
        {"bb", "Bumpy road!  Use ',' and '>' to change bumpiness.\nSmooth road again!\n", false, 0.01f, 0},
        {"b>", "Bumpy road!  Use ',' and '>' to change bumpiness.\n", false, 0.01f, 0.2f},
        {"b><", "Bumpy road!  Use ',' and '>' to change bumpiness.\n", false, 0.01f, 0.1f},
        {"b,", "Bumpy road!  Use ',' and '>' to change bumpiness.\n", false, 0.01f, 0.05f},
        {"><,", "", false, 0.01f, 0},
        {"b>>b", "Bumpy road!  Use ',' and '>' to change bumpiness.\nSmooth road again!\n", false, 0.01f, 0},
        {"BFq 1x\r\t.=_", "", false, 0.01f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The rows assume a fresh start: fog off, density 0.01, bumpiness 0.
        reset_state();
        EXPECT_EQ(press(c.keys), c.output);
        EXPECT_EQ(fog_enabled, c.fog_on);
        EXPECT_EQ(glIsEnabled(GL_FOG) == GL_TRUE, c.fog_on);
        // Exact equality is fair, since doubling or halving a normal float changes only its
        // exponent: 0.01f doubled twice is 0.04f to the bit.
        EXPECT_EQ(fog_density, c.density);
        EXPECT_EQ(gl_fog_density(), c.density);
        EXPECT_EQ(bumpiness, c.bumps);
    }
}

TEST_F(Keyboard, DensityFollowsEachPressInSinglePrecision)
{
    float expected = 0.01f;
    // The density carries over between presses: 0.02, 0.04, 0.02, 0.04, 0.08, 0.04, 0.02, 0.04,
    // 0.02.
    for (char k : std::string("++-++--+-")) {
        expected = k == '+' ? expected * 2.0f : expected * 0.5f;
        std::string keys(1, k);
        std::ostringstream line;
        line << "Fog density: " << expected << "\n";
        EXPECT_EQ(press(keys.c_str()), line.str());
        EXPECT_EQ(fog_density, expected);
    }
}

TEST_F(Keyboard, HeldPlusStopsDoublingBeforeTheDensityIsInfinite)
{
    std::string out;
    // Only the last press's text is kept. 134 doublings take 0.01 to about 2.18e38 and one more
    // would pass FLT_MAX, so the later presses meet the limit.
    for (int i = 0; i < 300; ++i) out = press("+");
    EXPECT_TRUE(std::isfinite(fog_density));
    // 0.01 doubled as far as a float goes: the largest power-of-two multiple below FLT_MAX.
    float top = 0.01f;
    while (std::isfinite(top * 2.0f)) top *= 2.0f;
    EXPECT_EQ(fog_density, top);
    std::ostringstream line;
    line << "Fog density: " << top << "\n";
    EXPECT_EQ(out, line.str()) << "every press still prints the density in force";
    EXPECT_EQ(gl_fog_density(), top);
    // And halving brings it back down.
    for (int i = 0; i < 300; ++i) press("-");
    EXPECT_LT(fog_density, 0.01f);
}

TEST_F(Keyboard, HeldGreaterThanKeepsEveryBumpFinite)
{
    // Bumps must be on first: from a bumpiness of 0, '>' leaves it at 0.
    press("b");
    for (int i = 0; i < 300; ++i) press(">");
    EXPECT_TRUE(std::isfinite(bumpiness));
    EXPECT_GT(bumpiness, 1e28f);
    // The largest random number times the amplitude must still be a float.
    EXPECT_TRUE(std::isfinite(2147483647.0f * bumpiness));
    // And it stops at the last doubling that keeps it so, no sooner: 2^31
    // times twice the amplitude is no longer finite.
    EXPECT_TRUE(std::isfinite(2147483648.0f * bumpiness));
    // 100 doublings of 0.1 give about 1.27e29. 2^31 times that is about 2.7e38, still under
    // FLT_MAX (about 3.4e38); twice as much is not.
    EXPECT_FALSE(std::isfinite(2147483648.0f * (bumpiness * 2.0f)));
    for (int i = 0; i < 1000; ++i) {
        drive();
        ASSERT_TRUE(std::isfinite(car_z_pos));
    }
    for (int i = 0; i < 300; ++i) press("<");
    EXPECT_LT(bumpiness, 0.1f);
}

TEST(KeyboardDeath, EscapeEndsTheProgramWithStatusZero)
{
    EXPECT_EXIT(keyboard(27, 0, 0), testing::ExitedWithCode(0), "");
}
