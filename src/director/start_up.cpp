/*
 * Opens the window through the shared start_up, then makes it the director's own by setting the
 * title and the GLUT callbacks and printing the keys. The size must be set before start_up and the
 * callbacks after it, since GLUT ties most of them to the current window. It returns without
 * entering GLUT's main loop.
 */
#include <GL/glut.h>

#include "core/console.h"
#include "core/state.h"
#include "director/callbacks.h"
#include "director/frame.h"
#include "director/frame_values.h"
#include "director/layout.h"
#include "director/model.h"
#include "director/picture.h"
#include "director/world_camera.h"

// The program's start-up for this program's window, then its own title,
// callbacks and help text.
void director_start_up(int* argc, char** argv)
{
    win_width = model.window.width;
    win_height = model.window.height;
    start_up(argc, argv);
    glutSetWindowTitle("Viewpoint Director");
    // GLUT keeps one function per event, so each of these takes the place of one registered
    // earlier for the same event.
    glutDisplayFunc(director_display);
    glutReshapeFunc(director_reshape);
    glutIdleFunc(director_idle);
    glutKeyboardFunc(director_keyboard);
    glutSpecialFunc(director_special);
    // Called for moves with no button held; moves with a button down go to director_drag.
    glutPassiveMotionFunc(director_pointer);
    glutMouseFunc(director_button);
    glutMotionFunc(director_drag);
    // Called once by hand, so that its work for the starting size is done before GLUT reports a
    // size itself.
    director_reshape(model.window.width, model.window.height);

    // These lines are plain text, so a key changed in a callback has to be changed here too.
    print_line("Viewpoint Director:");
    print_line("   Left: the view.  Right: its camera and viewing volume, seen from outside.");
    print_line("   Press 'r' to switch between the full and the reduced camera routine.");
    print_line("   Drag in the right half to turn the overview, use the wheel to zoom it;");
    print_line("   press 'o' to turn it back.");
    print_line("   Press 'p' to pause the car (and drive on), 's' to step it by one tick.");
    print_line("   Press 'm' to show the matrices, 'w' to save the picture.");
    print_line("Your camera:");
    print_line("   Press 'c' to take the camera on screen; F1 to F9 go back to the views.");
    print_line("   Press [ (]) to choose the previous (next) argument, ; (') to decrease");
    print_line("   (increase) it, or drag a number of its code sideways (finer with Shift).");
    print_line("   Press 't' to switch between gluPerspective, glFrustum and glOrtho.");
    print_line("   Press 'n' to see the overview after projection, 'l' to print the state.");
    print_line("Exercises:");
    print_line("   Press 'e' to work on shots to reproduce with your camera, 'j' ('k') for the");
    print_line("   previous (next), 'v' for the target or the overview, 'd' for the difference,");
    print_line("   'a' to show the answer.");
}
