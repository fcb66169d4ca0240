#include "director/decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The powers of ten that a double holds exactly.
const double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
const int EXACT = 22;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// digits x 10^exponent. With the digits exact in a double and the power
// exact, one multiplication or division rounds once, to the nearest.
double scaled(std::uint64_t digits, int exponent)
{
    double v = static_cast<double>(digits);
    if (digits == 0) return 0.0;
    for (; exponent > EXACT && v < 1e308; exponent -= EXACT) v *= POWERS[EXACT];
    for (; exponent < -EXACT && v > 0.0; exponent += EXACT) v /= POWERS[EXACT];
    if (exponent > EXACT) return v * 1e300; // beyond a double: infinite
    if (exponent < -EXACT) return 0.0;
    return exponent >= 0 ? v * POWERS[exponent] : v / POWERS[-exponent];
}

} // namespace

const char* read_decimal(const char* text, double& value)
{
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    // Nineteen significant digits are kept; later ones change the value by
    // far less than a double can show.
    const std::uint64_t ROOM = (UINT64_MAX - 9) / 10;
    std::uint64_t digits = 0;
    int exponent = 0;
    bool any = false;
    for (; is_digit(*p); ++p, any = true) {
        if (digits <= ROOM) {
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
        } else {
            ++exponent;
        }
    }
    if (*p == '.') {
        for (++p; is_digit(*p); ++p, any = true) {
            if (digits <= ROOM) {
                digits = digits * 10 + static_cast<unsigned>(*p - '0');
                --exponent;
            }
        }
    }
    if (!any) return nullptr;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool below = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (is_digit(*q)) {
            int e = 0;
            for (; is_digit(*q); ++q) {
                if (e < 100000) e = e * 10 + (*q - '0');
            }
            exponent += below ? -e : e;
            p = q;
        }
    }
    const double v = scaled(digits, exponent);
    value = negative ? -v : v;
    return p;
}

namespace {

// The fewest significant digits that read back to v (to v in single
// precision when `single`), written as %g writes them, but for whole numbers
// of up to 16 digits, written out in full (120, not 1.2e+02).
std::string shortest(double v, bool single)
{
    char text[40];
    int digits = 1;
    for (; digits < (single ? 9 : 17); ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        double back = 0.0;
        if (read_decimal(text, back) && (single ? static_cast<float>(back) == static_cast<float>(v) : back == v)) break;
    }
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    const char* e = std::strchr(text, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    if (e && exponent > 0 && exponent < 16) std::snprintf(text, sizeof text, "%.*g", std::max(digits, exponent + 1), v);
    return text;
}

} // namespace

std::string shortest_decimal(double v)
{
    return shortest(v, false);
}

std::string shortest_decimal(float v)
{
    return shortest(v, true);
}
