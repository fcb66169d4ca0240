#include "core/state.h"
#include "support/gl_window.h"

// The window of viewpoint_drive and viewpoint_drive_basic.
void open_test_window(int* argc, char** argv)
{
    start_up(argc, argv);
}
