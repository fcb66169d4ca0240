/*
 * Writes messages through stdio and can divert the descriptor beneath it while a start routine
 * runs.
 */
#include "core/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

void print_line(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::fflush(stdout);
}

void start_quietly(void (*start)(int*, char**), int* argc, char** argv)
{
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) dup2(nowhere, STDOUT_FILENO);
    start(argc, argv);
    // Buffered text must leave before the descriptor is restored, or the help would appear on the
    // real output after all.
    std::fflush(stdout);
    if (kept >= 0) {
        dup2(kept, STDOUT_FILENO);
        close(kept);
    }
    if (nowhere >= 0) close(nowhere);
}
