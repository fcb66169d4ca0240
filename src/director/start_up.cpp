#include <GL/glut.h>

#include <iostream>

#include "core/state.h"
#include "director/director.h"

// The program's start-up for this program's window, then its own title,
// callbacks and help text. The special-key callback stays the program's own.
void director_start_up(int* argc, char** argv)
{
    win_width = window_width;
    win_height = window_height;
    start_up(argc, argv);
    glutSetWindowTitle("Viewpoint Director");
    glutDisplayFunc(director_display);
    glutReshapeFunc(director_reshape);
    glutIdleFunc(director_idle);
    glutKeyboardFunc(director_keyboard);
    glutPassiveMotionFunc(director_pointer);
    glutMouseFunc(director_button);
    glutMotionFunc(director_drag);
    director_reshape(window_width, window_height);

    std::cout << "Viewpoint Director:" << std::endl;
    std::cout << "   Left: the view.  Right: its camera and viewing volume, seen from outside." << std::endl;
    std::cout << "   Press 'r' to switch between the full and the reduced camera routine." << std::endl;
    std::cout << "   Drag in the right half to turn the overview, use the wheel to zoom it;" << std::endl;
    std::cout << "   press 'o' to turn it back." << std::endl;
    std::cout << "   Press 'p' to pause the car (and drive on), 's' to step it by one tick." << std::endl;
    std::cout << "   Press 'm' to show the matrices, 'w' to save the picture." << std::endl;
}
