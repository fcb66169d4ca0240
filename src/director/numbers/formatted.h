// A string made with printf's formats, for the director's texts (%g gives
// at most six significant digits, as the console prints them).
#pragma once

#include <cstdarg>
#include <string>

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same of a va_list, which it reads through (the caller ends it).
std::string formatted_list(const char* format, va_list arguments);
