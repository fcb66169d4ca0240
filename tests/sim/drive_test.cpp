// The car's motion round the track and the road bumps.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/state.h"
#include "support/gl_window.h"

namespace {

class Drive : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }
};

// The next n numbers of the C library's generator after seeding with s.
std::vector<int> rand_sequence(unsigned s, int n)
{
    // The first seeding fixes the numbers to record. The second, after the loop, rewinds the
    // generator so that the code under test draws these same numbers from r[0] on.
    std::srand(s);
    std::vector<int> r;
    for (int i = 0; i < n; ++i) r.push_back(std::rand());
    std::srand(s);
    return r;
}

} // namespace

TEST_F(Drive, FirstTickPutsTheCarAtTheTopOfTheCircle)
{
    // The angle advances before the position is computed, so one tick moves the car from its start
    // pose at (100, 0) to about (0.05, 100).
    drive();
    const float angle = 0.0005f;
    EXPECT_EQ(car_direction, angle);
    // Exact equality holds only if the sine is taken in double and the product rounded to float
    // once, at the end.
    EXPECT_EQ(car_x_pos, static_cast<float>(100.0 * std::sin(static_cast<double>(angle))));
    EXPECT_EQ(car_y_pos, static_cast<float>(100.0 * std::cos(static_cast<double>(angle))));
    EXPECT_NEAR(car_x_pos, 0.05, 1e-5);
    EXPECT_NEAR(car_y_pos, 100.0, 1e-4);
    EXPECT_EQ(car_z_pos, 0.0f);
}

TEST_F(Drive, DrivesClockwiseSeenFromAbove)
{
    // A quarter lap from the top of the circle reaches (100, 0).
    const int quarter = static_cast<int>(std::lround(3.1415926 / 2 / 0.0005));
    // The quotient 3141.59 rounds to 3142 ticks, or 1.571 radians. That overshoots the quarter by
    // about 0.0002, which puts y near -0.02, within the tolerance.
    for (int i = 0; i < quarter; ++i) drive();
    EXPECT_NEAR(car_x_pos, 100.0, 0.05);
    EXPECT_NEAR(car_y_pos, 0.0, 0.1);
}

TEST_F(Drive, OneLapAccumulatesInSinglePrecisionAndWrapsOnce)
{
    float angle = 0.0f;
    int wraps = 0;
    for (int tick = 0; tick < 12600; ++tick) {
        angle = angle + 0.0005f;
        if (angle > 6.28318501f) {
            angle = angle - 6.28318501f;
            ++wraps;
        }
        drive();
        ASSERT_EQ(car_direction, angle) << "tick " << tick;
        // Placed from the angle in double precision, then held as floats.
        ASSERT_EQ(car_x_pos, static_cast<float>(100.0 * std::sin(static_cast<double>(angle)))) << "tick " << tick;
        ASSERT_EQ(car_y_pos, static_cast<float>(100.0 * std::cos(static_cast<double>(angle)))) << "tick " << tick;
    }
    EXPECT_EQ(wraps, 1);
    EXPECT_EQ(car_x_pos, static_cast<float>(100.0 * std::sin(static_cast<double>(angle))));
    EXPECT_EQ(car_y_pos, static_cast<float>(100.0 * std::cos(static_cast<double>(angle))));
    EXPECT_NEAR(std::hypot(car_x_pos, car_y_pos), 100.0, 1e-4);
}

TEST_F(Drive, WrapsOnlyWhenStrictlyPastTwoPiAndKeepsTheExcess)
{
    // The float just below 2 pi whose step lands exactly on 2 pi.
    float below = 6.28318501f;
    while (below + 0.0005f >= 6.28318501f) below = std::nextafter(below, 0.0f);
    while (below + 0.0005f != 6.28318501f) below = std::nextafter(below, 7.0f);
    // Adding one step to this value gives exactly the limit, which tells a strict comparison from
    // one that also wraps on equality.
    car_direction = below;
    drive();
    EXPECT_EQ(car_direction, 6.28318501f) << "equal to 2 pi stays for one tick";
    drive();
    // The same float operations reproduce the rounding of the wrap. Floats near 6.28 lie about
    // 4.8e-7 apart, so the excess is close to 0.0005 but need not equal it.
    const float excess = (6.28318501f + 0.0005f) - 6.28318501f;
    EXPECT_EQ(car_direction, excess);
    EXPECT_GT(car_direction, 0.0f);
    EXPECT_NEAR(car_direction, 0.0005f, 1e-6f);
}

TEST_F(Drive, BumpIsTheNextRandomNumberScaledIntoZeroToAmplitude)
{
    // The last: the first amplitude halved 110 times by '<', so small that
    // dividing it by 2^31 before the multiplication would lose its digits.
    const float amplitudes[] = {0.1f, 0.2f, 3.0f, std::ldexp(0.1f, -110)};
    for (float amplitude : amplitudes) {
        SCOPED_TRACE(amplitude);
        bumpiness = amplitude;
        const std::vector<int> r = rand_sequence(12345, 200);
        for (int value : r) {
            drive();
            ASSERT_EQ(car_z_pos, static_cast<float>(value) * amplitude / 2147483648.0f);
            ASSERT_GE(car_z_pos, 0.0f);
            // The largest numbers round up to 2^31 in single precision, so the
            // bump can reach the amplitude itself.
            ASSERT_LE(car_z_pos, amplitude);
        }
    }
}

TEST_F(Drive, FlatRoadStillDrawsOneRandomNumberPerTick)
{
    const std::vector<int> r = rand_sequence(777, 4);
    drive();
    drive();
    drive();
    EXPECT_EQ(car_z_pos, 0.0f);
    // Three ticks use up r[0] to r[2], so r[3] must come next. A tick that skipped the draw on a
    // flat road would leave an earlier number here.
    EXPECT_EQ(std::rand(), r[3]);
}
