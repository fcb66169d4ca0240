#include <GL/glut.h>

#include <cstring>
#include <string>

#include "core/console.h"
#include "director/callbacks.h"
#include "director/frame.h"
#include "director/frame_values.h"
#include "director/layout.h"
#include "director/model.h"
#include "director/picture.h"
#include "director/world_camera.h"
#include "director/state_text.h"

// The page shows the panel's text beside the picture, so the window is the
// view and the overview alone, 800 x 300. The page hands over the state text
// of its address as --state TEXT; one that cannot be read is said on the page,
// and the program starts from its start values.
int main(int argc, char** argv)
{
    model.window.text_panel = false;
    model.window.height = 300;
    director_start_up(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--state") != 0) continue;
        director_state state = current_state();
        std::string error;
        if (read_state(argv[i + 1], state, error)) {
            apply_state(state);
        } else {
            print_line("%s The program starts from its start values.", error.c_str());
        }
    }
    glutMainLoop();
    return 0;
}
