// Console messages: one line each on standard output, ended and flushed at
// once, with printf's formats (%g gives floats at most six significant
// digits, the stream default).
#pragma once

void print_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Starts a program's window with its help text going nowhere, for the tools
// and benchmarks that open one: standard output is put aside at the file
// descriptor.
void start_quietly(void (*start)(int*, char**), int* argc, char** argv);
