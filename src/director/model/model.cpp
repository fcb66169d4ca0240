#include "director/model/model.h"
#include "director/numbers/formatted.h"

#include <cstdarg>
#include <cstdio>

director_model model;

void note_said(const std::string& line)
{
    said_message& said = model.said;
    if (said.shown) said = said_message{};
    said.lines.push_back(line);
}

// print_line(const char*, ...) as the director's link has it: the line
// formatted once, kept, and printed as it would have been.
extern "C" {

void __real__Z10print_linePKcz(const char* format, ...);

void __wrap__Z10print_linePKcz(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string line = formatted_list(format, arguments);
    va_end(arguments);
    note_said(line);
    __real__Z10print_linePKcz("%s", line.c_str());
}

} // extern "C"
