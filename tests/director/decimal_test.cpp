// The director's decimal reader against the C library's strtod, which rounds
// every decimal to the nearest double.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "director/decimal.h"

namespace {

// Runs read_decimal and strtod on the same text and compares the doubles: exactly for numbers of
// ordinary length, within a relative bound for long or extreme ones. The reader stores the value
// through its second argument and returns where the number ended, or null if there was none, so
// the tests check that pointer as well as the value.
TEST(Decimal, NumbersAsTheProgramWritesThemAreTheNearestDouble)
{
    const char* const cases[] = {"0",       "-0",       "1",     "+7",      "250",    "-12.5",  ".5",
                                 "5.",      "0.05",     "0.1",   "0.3",     "1e-3",   "2.5E+2", "1.23457e+07",
                                 "-4.4e-7", "123456789012345", "0.000123456", "9007199254740991", "3.14159",
                                 "1e22",    "1e-22",    "179.99", "0.004"};
    for (const char* text : cases) {
        double ours = -1.0;
        const char* end = read_decimal(text, ours);
        ASSERT_NE(end, nullptr) << text;
        EXPECT_EQ(*end, '\0') << text;
        const double libc = std::strtod(text, nullptr);
        // Compares the bytes, because == would take -0 for 0.
        EXPECT_EQ(std::memcmp(&ours, &libc, sizeof ours), 0) << text << ": " << ours << " against " << libc;
    }
    // Six significant digits, as %.6g writes them, over many magnitudes.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> power(-12, 12);
    for (int i = 0; i < 20000; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", mantissa(random) * std::pow(10.0, power(random)));
        double ours = 0.0;
        ASSERT_NE(read_decimal(text, ours), nullptr) << text;
        ASSERT_EQ(ours, std::strtod(text, nullptr)) << text;
    }
}

TEST(Decimal, LongAndExtremeNumbersComeWithinAFewUnitsInTheLastPlace)
{
    const char* const cases[] = {"3.14159265358979323846264338327950288", "123456789012345678901234567890",
                                 "1e300", "-2.5e-300", "6.02214076e23", "1.7976931348623157e308",
                                 "0.00000000000000000000000000001234"};
    for (const char* text : cases) {
        double ours = 0.0;
        ASSERT_NE(read_decimal(text, ours), nullptr) << text;
        const double libc = std::strtod(text, nullptr);
        // Relative to the value, about nine times a double's epsilon of 2.2e-16, so one bound
        // serves 1e300 and -2.5e-300 alike.
        EXPECT_LE(std::fabs(ours - libc), 2e-15 * std::fabs(libc)) << text;
    }
    double huge = 0.0;
    read_decimal("1e400", huge);
    // Too large a number becomes infinity and too small a one 0; `tiny` starts at 1 so that an
    // untouched value would show.
    EXPECT_TRUE(std::isinf(huge));
    double tiny = 1.0;
    read_decimal("1e-400", tiny);
    EXPECT_EQ(tiny, 0.0);
}

TEST(Decimal, ANumberEndsWhereItsLastDigitIsAndTheRestIsNone)
{
    const struct {
        const char* text;
        // An exponent without digits is not part of the number: "1e+" ends after the 1. Leading
        // blanks, hexadecimal, inf and nan are not read, though strtod takes them.
        int length; // -1: no number
    } cases[] = {{"2.5,3", 3}, {"1e", 1}, {"1e+", 1}, {"7e2x", 3}, {"-.5 ", 3}, {"12abc", 2},
                 {"", -1},     {"-", -1}, {".", -1},  {"+.", -1}, {"e5", -1},  {"inf", -1},
                 {"nan", -1},  {"0x10", 1}, {" 1", -1}};
    for (const auto& c : cases) {
        double v = 0.0;
        const char* end = read_decimal(c.text, v);
        if (c.length < 0) {
            EXPECT_EQ(end, nullptr) << '"' << c.text << '"';
        } else {
            ASSERT_NE(end, nullptr) << '"' << c.text << '"';
            EXPECT_EQ(end - c.text, c.length) << '"' << c.text << '"';
        }
    }
}

} // namespace
