// Console messages: one line each on standard output, ended and flushed at
// once, with printf's formats (%g gives floats at most six significant
// digits, the stream default).
#pragma once

void print_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
