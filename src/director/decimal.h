// Decimal numbers as the state text and the exercises files write them:
// an optional sign, digits with an optional point, and an optional exponent
// (1, -2.5, .5, 3e-2). Hex, "inf" and "nan" are not numbers here.
#pragma once

// Reads one number at `text` into `value`; returns where it ends, or
// nullptr when no number starts there. The value is the nearest double
// whenever the number has at most 15 significant digits and an exponent
// that leaves its digits within 22 places of the point, as every number
// this program writes does; otherwise within a few units in the last place
// (a relative 2e-15).
// A number too large for a double is infinite.
const char* read_decimal(const char* text, double& value);

#include <string>

// The shortest decimal that read_decimal takes back to the same double, or
// to the same float once rounded to single precision: how the state text
// writes its numbers, so that what it writes reads back to what it holds.
std::string shortest_decimal(double v);
std::string shortest_decimal(float v);
