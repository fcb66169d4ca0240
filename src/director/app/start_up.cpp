#include "director/app/start_up.h"

#include <GL/glut.h>

#include "core/state.h"
#include "director/platform/platform.h"
#include "director/input/key_table.h"
#include "director/model/model.h"
#include "director/app/window.h"
#include "director/input/input.h"

// The program's start-up for this program's window, then its own title,
// callbacks and help text.
void director_start_up(int* argc, char** argv)
{
    win_width = model.window.width;
    win_height = model.window.height;
    start_up(argc, argv);
    glutSetWindowTitle("Viewpoint Director");
    prepare_text();
    glutDisplayFunc(director_display);
    glutReshapeFunc(director_reshape);
    glutIdleFunc(director_idle);
    glutKeyboardFunc(director_keyboard);
    glutSpecialFunc(director_special);
    glutPassiveMotionFunc(director_pointer);
    glutMouseFunc(director_button);
    glutMotionFunc(director_drag);
    director_reshape(model.window.width, model.window.height);

    print_director_help(model.window.text_panel);
    // The help text is the terminal's and the manual's: the window's message
    // line starts empty.
    model.said = said_message{};
}
