// A string made with printf's formats, for the director's texts (%g gives
// at most six significant digits, as the console prints them).
#pragma once

#include <string>

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
