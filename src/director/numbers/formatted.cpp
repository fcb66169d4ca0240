/*
 * Builds a std::string from printf-style arguments in two passes, one to measure the text and one
 * to write it.
 */
#include "director/numbers/formatted.h"

#include <cstdarg>
#include <cstdio>

std::string formatted_list(const char* format, va_list arguments)
{
    va_list again;
    // The measuring pass uses up `arguments`, so the writing pass needs its own copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    return text;
}

std::string formatted(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatted_list(format, arguments);
    va_end(arguments);
    return text;
}
