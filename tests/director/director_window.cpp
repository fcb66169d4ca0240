#include "director/callbacks.h"
#include "director/frame.h"
#include "director/frame_values.h"
#include "director/layout.h"
#include "director/model.h"
#include "director/picture.h"
#include "director/world_camera.h"
#include "support/gl_window.h"

// The window of viewpoint_director.
void open_test_window(int* argc, char** argv)
{
    director_start_up(argc, argv);
}
