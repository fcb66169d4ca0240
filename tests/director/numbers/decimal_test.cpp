// The director's decimal reader against the C library's strtod, which rounds
// every decimal to the nearest double.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "director/numbers/decimal.h"
#include "director/numbers/vec.h"

namespace {

TEST(Decimal, NumbersAsTheProgramWritesThemAreTheNearestDouble)
{
    const char* const cases[] = {"0",       "-0",       "1",     "+7",      "250",    "-12.5",  ".5",
                                 "5.",      "0.05",     "0.1",   "0.3",     "1e-3",   "2.5E+2", "1.23457e+07",
                                 "-4.4e-7", "123456789012345", "0.000123456", "9007199254740991", "3.14159",
                                 "1e22",    "1e-22",    "179.99", "0.004",
                                 // past the powers of ten a double holds exactly
                                 "1e23", "3e23", "7e23", "9e-23", "123456789e23", "4.7e-23", "999999999999999e23"};
    for (const char* text : cases) {
        double ours = -1.0;
        const char* end = read_decimal(text, ours);
        ASSERT_NE(end, nullptr) << text;
        EXPECT_EQ(*end, '\0') << text;
        const double libc = std::strtod(text, nullptr);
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

// The same double as strtod, bit for bit, and the same end.
void expect_as_strtod(const std::string& text)
{
    double ours = -1.0;
    const char* end = read_decimal(text.c_str(), ours);
    char* libc_end = nullptr;
    const double libc = std::strtod(text.c_str(), &libc_end);
    const std::string shown = text.size() > 60 ? text.substr(0, 30) + "..." + text.substr(text.size() - 30) : text;
    ASSERT_EQ(end, libc_end) << shown;
    EXPECT_EQ(std::memcmp(&ours, &libc, sizeof ours), 0) << shown << ": " << ours << " against " << libc;
}

TEST(Decimal, AtTheEdgesOfTheDoublesTheNearestAsStrtodReadsIt)
{
    const char* const cases[] = {
        // the largest double, the halfway point above it and just either side
        "1.7976931348623157e308", "-1.7976931348623157e308", "1.7976931348623158e308", "1e308", "9e307",
        "1.797693134862315807937289714053e308", "1.797693134862315807937289714052e308",
        "1.797693134862315807937289714054e308", "179769313486231580793728971405301e276", "1.8e308", "1e309",
        // just over an exact 2^53 + 1 and halfway points between neighbours
        "9007199254740993", "9007199254740993.0000000000000000000001", "9007199254740995", "9007199254740994.5",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.000000000000000111022302462515654042363166809082031250000000000001",
        "1.00000000000000011102230246251565404236316680908203124999999999999",
        "0.30000000000000004", "2.2250738585072011e-308", "2.2250738585072012e-308", "2.2250738585072014e-308",
        // subnormals, the smallest one, half of it and either side of half
        "4.9406564584124654e-324", "5e-324", "3e-324", "7e-324", "1e-323", "2.4703282292062328e-324",
        "2.4703282292062327e-324", "2.470328229206232720882e-324", "2.470328229206232720883e-324",
        "-2.4703282292062327e-324", "2.2250738585072009e-308", "4.4501477170144023e-308", "1e-310",
        "1.23456789e-315",
        // subnormals whose halfway points need two words, (2m + 1) above 2^32
        "1.10000000000000000001e-314", "1.5000000000000000000000001e-314", "2.09999999999999999999e-314",
        // huge exponents both ways, and many zeros before the digits
        "1e99999999999", "1e-99999999999", "0e99999999", "-0e-400", "1e-400", "1e400",
        "0.000000000000000000000000000000000000000000000000000000000000000000000000001e75",
        "00000000000000000000000000000000000000012.5", "123456789012345678901234567890e-330",
        "0.1e-322", "1000000000000000000000000000000000000000000000000000000000e-380"};
    for (const char* text : cases) expect_as_strtod(text);
    // Long digit strings: the digits of halfway points written out in full,
    // a digit below them and above them far down the string, and more
    // digits than any halfway point has.
    char half[1200];
    // halfway between the second and third smallest subnormals, exactly
    const long double smallest = std::numeric_limits<double>::denorm_min();
    std::snprintf(half, sizeof half, "%.800Le", smallest * 5 / 2);
    const std::string full = half, mantissa = full.substr(0, full.find('e')), power = full.substr(full.find('e'));
    const std::string trimmed = mantissa.substr(0, mantissa.find_last_not_of('0') + 1);
    expect_as_strtod(trimmed + power);
    expect_as_strtod(trimmed + std::string(100, '0') + "1" + power);
    expect_as_strtod("1." + std::string(1000, '0') + "1");
    expect_as_strtod("9007199254740993" + std::string(900, '0') + "1e-901");
    expect_as_strtod("9007199254740993" + std::string(900, '0') + "e-900");
    expect_as_strtod(std::string(2000, '9'));
    expect_as_strtod(std::string(400, '9'));
    expect_as_strtod("0." + std::string(400, '0') + std::string(1000, '3') + "e80");
    expect_as_strtod(std::string(1200, '1') + "e-1523");
}

TEST(Decimal, ANumberEndsWhereItsLastDigitIsAndTheRestIsNone)
{
    const struct {
        const char* text;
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

// Single precision's rounding at its top: up to halfway past the largest
// float a double rounds to it, from halfway on to infinity.
TEST(SinglePrecision, ADoubleBeyondTheLargestFloatIsInfinite)
{
    const float largest = std::numeric_limits<float>::max();
    const double halfway = static_cast<double>(largest) + std::ldexp(1.0, 127 - 24);
    EXPECT_EQ(as_float(static_cast<double>(largest)), largest);
    EXPECT_EQ(as_float(std::nextafter(halfway, 0.0)), largest);
    EXPECT_EQ(as_float(halfway), INFINITY);
    EXPECT_EQ(as_float(-1e300), -INFINITY);
    EXPECT_EQ(as_float(0.1), 0.1f);
    EXPECT_TRUE(std::isnan(as_float(NAN)));
}

} // namespace
