// The test programs' entry: the program's own start-up makes the window,
// then every test runs in it.
#include <GL/freeglut.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <unistd.h>

#include "support/gl_window.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Death tests run in a fresh copy of this program, with its own window,
    // rather than in a fork that would share the parent's X connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::internal::CaptureStdout();
    open_test_window(&argc, argv);
    startup_output = testing::internal::GetCapturedStdout();
    state_at_start = program_globals();
    // Let the window be mapped before any frame is drawn.
    for (int i = 0; i < 20; ++i) {
        glutMainLoopEvent();
        usleep(5000);
    }
    const int failed = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Look for leaks now, while the window and the GL libraries are still
    // there: at exit the drivers are unloaded and what they hold can no
    // longer be told from our own.
    if (__lsan_do_recoverable_leak_check() != 0) return 1;
#endif
    return failed;
}
