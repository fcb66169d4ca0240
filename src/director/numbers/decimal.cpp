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
// comparisons below need under 4800.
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
    // This x 5^count, thirteen fives at a time (5^13 is the largest power
    // of five a word holds).
    void times_five_to(int count)
    {
        for (; count >= 13; count -= 13) times(1220703125, 0);
        std::uint32_t rest = 1;
        for (; count > 0; --count) rest *= 5;
        times(rest, 0);
    }
    // This x 2^count.
    void times_two_to(int count)
    {
        if (size == 0 || count <= 0) return;
        const int words = count / 32, bits = count % 32, old = size;
        // From the top down, so that each word is read before it is
        // written over.
        for (int i = old + words; i >= words; --i) {
            const int from = i - words;
            const std::uint32_t high = from < old ? word[from] << bits : 0;
            const std::uint32_t low = bits && from > 0 ? word[from - 1] >> (32 - bits) : 0;
            word[i] = high | low;
        }
        for (int i = 0; i < words; ++i) word[i] = 0;
        size = old + words + 1;
        while (size > 0 && word[size - 1] == 0) --size;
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

// The number digits x 10^exponent as the comparisons take it: its digits and
// its power of five as one whole number, worked out once for all of them.
struct decimal_number {
    big fives; // digits x 5^exponent when the exponent is above 0, else the digits
    int exponent;
};

decimal_number whole_number(const std::uint8_t* digits, int count, int exponent)
{
    decimal_number n{{{}, 0}, exponent};
    // Nine digits at a time, the most a word holds.
    for (int i = 0; i < count;) {
        std::uint32_t chunk = 0, factor = 1;
        for (int k = 0; k < 9 && i < count; ++k, ++i) {
            chunk = chunk * 10 + digits[i];
            factor *= 10;
        }
        n.fives.times(factor, chunk);
    }
    if (exponent > 0) n.fives.times_five_to(exponent);
    return n;
}

// Whether the number rounds to a double above the one whose bits are
// `bits`: it lies above the point halfway to the next double, or on it when
// this one's last bit is odd. Exact, in whole numbers.
bool rounds_above(const decimal_number& n, std::uint64_t bits)
{
    const int field = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // The double is m x 2^e, the halfway point (2m + 1) x 2^(e - 1).
    const std::uint64_t m = field ? fraction | std::uint64_t{1} << 52 : fraction;
    const int e = std::max(field, 1) - 1075;
    const std::uint64_t h = 2 * m + 1;
    big decimal = n.fives, half{{static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(h >> 32)}, h >> 32 ? 2 : 1};
    if (n.exponent < 0) half.times_five_to(-n.exponent);
    const int twos = n.exponent - (e - 1);
    (twos > 0 ? decimal : half).times_two_to(std::abs(twos));
    return above(decimal, half, bits & 1);
}

// The double nearest to digits x 10^exponent by at most a few steps of the
// doubles: the first 19 digits scaled by powers of ten in double, which
// neither overflow nor underflow before the last step.
double approximately(const std::uint8_t* digits, int count, int exponent)
{
    static const double POWERS[] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};
    const int used = std::min(count, 19);
    std::uint64_t whole = 0;
    for (int i = 0; i < used; ++i) whole = whole * 10 + digits[i];
    int power = exponent + count - used;
    double v = static_cast<double>(whole);
    if (power < -300) {
        v /= 1e300;
        power += 300;
    }
    double scale = 1.0;
    for (int k = 0, left = std::abs(power); left > 0; ++k, left >>= 1)
        if (left & 1) scale *= POWERS[k];
    return power >= 0 ? v * scale : v / scale;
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
    // values: between a few steps either side of an approximation, when the
    // number lies there, as it does but for a fault in the approximation.
    std::uint64_t low = 0, high = INFINITE_BITS;
    const int top = count + exponent; // the number is below 10^top
    if (count == 0 || top < -323) high = 0;
    else if (top > 310) low = high;
    const decimal_number n = low < high ? whole_number(digits, count, exponent) : decimal_number{{{}, 0}, 0};
    if (low < high) {
        const double guess = approximately(digits, count, exponent);
        std::uint64_t at = 0;
        std::memcpy(&at, &guess, sizeof at);
        const std::uint64_t STEPS = 16, below = at > STEPS ? at - STEPS : 0,
                            beyond = std::min(at + STEPS, INFINITE_BITS);
        if (below > 0 && rounds_above(n, below - 1)) low = below;
        else if (below > 0) high = below - 1;
        if (beyond < high && !rounds_above(n, beyond)) high = beyond;
        else if (beyond < high) low = std::max(low, beyond + 1);
    }
    while (low < high) {
        const std::uint64_t middle = (low + high) / 2;
        if (rounds_above(n, middle)) low = middle + 1;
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
