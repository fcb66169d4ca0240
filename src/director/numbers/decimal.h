// Decimal numbers as the state text and the exercises files write them:
// an optional sign, digits with an optional point, and an optional exponent
// (1, -2.5, .5, 3e-2). Hex, "inf" and "nan" are not numbers here.
#pragma once

// Reads one number at `text` into `value`; returns where it ends, or
// nullptr when no number starts there. The value is the double nearest to
// the number, a tie going to the one whose last bit is 0, for any number of
// digits and any exponent: subnormal numbers and the largest doubles too.
// A number that rounds beyond the largest double is infinite, and one that
// rounds below the smallest is 0. Up to 15 digits a few places from the point are
// one multiplication or division; the others are settled exactly, in whole
// numbers.
const char* read_decimal(const char* text, double& value);

#include <string>

// The shortest decimal that read_decimal takes back to the same double, or
// to the same float once rounded to single precision: how the state text
// writes its numbers, so that what it writes reads back to what it holds.
std::string shortest_decimal(double v);
std::string shortest_decimal(float v);
