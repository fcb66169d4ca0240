#include "director/numbers/decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "director/numbers/vec.h"

namespace {

// The largest power of ten that a double holds exactly: 10^22.
const int EXACT = 22;
// The significant digits kept. The point halfway between two doubles has at
// most 768, so the digits after these only tell whether the number is above
// what is kept, and one more digit 1 stands for any that are not 0.
const int KEPT = 800;
const std::uint64_t INFINITE_BITS = 0x7FF0000000000000;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A whole number of up to 5120 bits, in 32-bit words, the lowest first; the
// halving below needs under 4000.
struct big {
    std::uint32_t word[160];
    int size;

    // This x factor + add.
    void times(std::uint32_t factor, std::uint32_t add)
    {
        std::uint64_t carry = add;
        for (int i = 0; i < size; ++i) {
            carry += static_cast<std::uint64_t>(word[i]) * factor;
            word[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry) word[size++] = static_cast<std::uint32_t>(carry);
    }
    void times_power(std::uint32_t base, int count)
    {
        for (; count > 0; --count) times(base, 0);
    }
};

// Whether a > b, or `tie` when they are equal.
bool above(const big& a, const big& b, bool tie)
{
    if (a.size != b.size) return a.size > b.size;
    for (int i = a.size; i-- > 0;) {
        if (a.word[i] != b.word[i]) return a.word[i] > b.word[i];
    }
    return tie;
}

// Whether digits x 10^exponent rounds to a double above the one whose bits
// are `bits`: it lies above the point halfway to the next double, or on it
// when this one's last bit is odd. Exact, in whole numbers.
bool rounds_above(const std::uint8_t* digits, int count, int exponent, std::uint64_t bits)
{
    const int field = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // The double is m x 2^e, the halfway point (2m + 1) x 2^(e - 1).
    const std::uint64_t m = field ? fraction | std::uint64_t{1} << 52 : fraction;
    const int e = std::max(field, 1) - 1075;
    const std::uint64_t h = 2 * m + 1;
    big decimal{{}, 0}, half{{static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(h >> 32)}, h >> 32 ? 2 : 1};
    for (int i = 0; i < count; ++i) decimal.times(10, digits[i]);
    const int twos = exponent - (e - 1);
    (exponent > 0 ? decimal : half).times_power(5, std::abs(exponent));
    (twos > 0 ? decimal : half).times_power(2, std::abs(twos));
    return above(decimal, half, bits & 1);
}

// The double nearest to digits x 10^exponent, the digits without leading
// zeros.
double nearest(const std::uint8_t* digits, int count, int exponent)
{
    if (count <= 15 && exponent >= -EXACT && exponent <= EXACT) {
        // The digits are exact in a double, and so is the power, and every
        // product on the way to it: one multiplication or division rounds
        // once, to the nearest.
        double whole = 0.0, power = 1.0;
        for (int i = 0; i < count; ++i) whole = whole * 10.0 + digits[i];
        for (int i = 0; i < std::abs(exponent); ++i) power *= 10.0;
        return exponent >= 0 ? whole * power : whole / power;
    }
    // Otherwise the first double that the number does not round above, by
    // halving the doubles' bit patterns, which run in the order of the
    // values.
    std::uint64_t low = 0, high = INFINITE_BITS;
    const int top = count + exponent; // the number is below 10^top
    if (count == 0 || top < -323) high = 0;
    else if (top > 310) low = high;
    while (low < high) {
        const std::uint64_t middle = (low + high) / 2;
        if (rounds_above(digits, count, exponent, middle)) low = middle + 1;
        else high = middle;
    }
    double out = 0.0;
    std::memcpy(&out, &low, sizeof out);
    return out;
}

} // namespace

const char* read_decimal(const char* text, double& value)
{
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    const char* const body = p;
    std::uint8_t digits[KEPT + 1];
    int count = 0, exponent = 0;
    bool fraction = false, beyond = false;
    for (;; ++p) {
        if (*p == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (!is_digit(*p)) break;
        if (count == KEPT) {
            beyond |= *p != '0';
            exponent += !fraction;
            continue;
        }
        if (count > 0 || *p != '0') digits[count++] = static_cast<std::uint8_t>(*p - '0');
        exponent -= fraction;
    }
    if (p - body == fraction) return nullptr; // a sign or a point alone
    if (beyond) {
        digits[count++] = 1;
        --exponent;
    }
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool below = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (is_digit(*q)) {
            int e = 0;
            for (; is_digit(*q); ++q) {
                if (e < 100000000) e = e * 10 + (*q - '0');
            }
            exponent += below ? -e : e;
            p = q;
        }
    }
    const double v = nearest(digits, count, exponent);
    value = negative ? -v : v;
    return p;
}

namespace {

// The fewest significant digits that read back to v, written as %g writes
// them, but for whole numbers of up to 16 digits, written out in full
// (120, not 1.2e+02). A single-precision v reads back once it is the same
// float.
std::string shortest(double v, bool single)
{
    char text[40];
    int digits = 1;
    for (; digits < (single ? 9 : 17); ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        double back = 0.0;
        if (read_decimal(text, back) && (single ? as_float(back) == as_float(v) : back == v)) break;
    }
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    const char* e = std::strchr(text, 'e');
    double exponent = 0.0;
    if (e) read_decimal(e + 1, exponent);
    if (exponent > 0 && exponent < 16)
        std::snprintf(text, sizeof text, "%.*g", std::max(digits, static_cast<int>(exponent) + 1), v);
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
