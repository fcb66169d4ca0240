#include <cstdlib>
#include <string>

#include "support/gl_window.h"
#include "director/app/start_up.h"

// The window of viewpoint_director. Whatever a test does, the progress the
// program keeps goes to a state folder of the test's own, never the user's.
void open_test_window(int* argc, char** argv)
{
    static char folder[] = "/tmp/director_tests_state_XXXXXX";
    if (mkdtemp(folder)) setenv("XDG_STATE_HOME", folder, 1);
    director_start_up(argc, argv);
}
