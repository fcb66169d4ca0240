// The console: one flushed line per message, and a start-up whose help text
// goes nowhere while what is printed before and after it still arrives.
#include <cstdio>

#include "core/console.h"
#include "support/gl_window.h"

namespace {

int started = 0;

// Stands in for a program's start-up: it prints, as start_up prints its help.
void noisy_start(int* argc, char**)
{
    ++started;
    ++*argc;
    std::printf("help text that must go nowhere\n");
    print_line("and a message of %d line", 1);
}

} // namespace

TEST(Console, PrintLineEndsEachMessageWithOneNewline)
{
    EXPECT_EQ(output_of([] {
                  print_line("Zoom angle = %g", 72.0f);
                  print_line("%s", "");
                  print_line("Time: %lu.  Next change: %ld.", 12ul, 2034l);
              }),
              "Zoom angle = 72\n\nTime: 12.  Next change: 2034.\n");
}

TEST(Console, StartQuietlyHidesOnlyWhatTheStartPrints)
{
    started = 0;
    int argc = 1;
    char name[] = "viewpoint_snapshot";
    char* argv[] = {name, nullptr};
    const std::string out = output_of([&] {
        print_line("before");
        start_quietly(noisy_start, &argc, argv);
        print_line("after");
        std::printf("and printf too\n");
        std::fflush(stdout);
    });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(argc, 2) << "the start gets the program's own arguments";
    EXPECT_EQ(out, "before\nafter\nand printf too\n");
}
