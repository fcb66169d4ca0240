#include <cstdlib>
#include <string>

#include "support/gl_window.h"
#include "director/app/start_up.h"

namespace {

char state_folder[] = "/tmp/director_tests_state_XXXXXX";

void remove_state_folder()
{
    if (std::system((std::string("rm -rf ") + state_folder).c_str()) != 0) std::abort();
}

} // namespace

// The window of viewpoint_director. Whatever a test does, the progress the
// program keeps goes to a state folder of the test program's own, never the
// user's, and gone when it ends.
void open_test_window(int* argc, char** argv)
{
    if (mkdtemp(state_folder)) {
        setenv("XDG_STATE_HOME", state_folder, 1);
        std::atexit(remove_state_folder);
    }
    director_start_up(argc, argv);
}
