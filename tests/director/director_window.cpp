#include "support/gl_window.h"
#include "director/app/start_up.h"

// The window of viewpoint_director.
void open_test_window(int* argc, char** argv)
{
    director_start_up(argc, argv);
}
