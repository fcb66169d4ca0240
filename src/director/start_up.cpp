#include <GL/glut.h>

#include <iostream>

#include "core/state.h"
#include "director/director.h"

// The program's start-up for this program's window, then its own title,
// callbacks and help text.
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
    glutSpecialFunc(director_special);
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
    std::cout << "Your camera:" << std::endl;
    std::cout << "   Press 'c' to take the camera on screen; F1 to F9 go back to the views." << std::endl;
    std::cout << "   Press [ (]) to choose the previous (next) argument, ; (') to decrease" << std::endl;
    std::cout << "   (increase) it, or drag a number of its code sideways (finer with Shift)." << std::endl;
    std::cout << "   Press 't' to switch between gluPerspective, glFrustum and glOrtho." << std::endl;
    std::cout << "   Press 'n' to see the overview after projection, 'l' to print the state." << std::endl;
    std::cout << "Exercises:" << std::endl;
    std::cout << "   Press 'e' to work on shots to reproduce with your camera, 'j' ('k') for the" << std::endl;
    std::cout << "   previous (next), 'v' for the target or the overview, 'd' for the difference," << std::endl;
    std::cout << "   'a' to show the answer." << std::endl;
}
