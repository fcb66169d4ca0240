#include <GL/glut.h>

#include <iostream>

#include "core/state.h"

static void print_help()
{
    std::cout << "Change view point:" << std::endl;
    std::cout << "   Press keys F1, F2, ..., F9.  Movie mode: F10." << std::endl;
    std::cout << "Bumpiness:" << std::endl;
    std::cout << "   Press 'b' to toggle bumpy road conditions." << std::endl;
    std::cout << "   Press '<' ('>') to decrease (increase) bumpiness." << std::endl;
    std::cout << "Fog:" << std::endl;
    std::cout << "   Press 'f' to toggle fog effect." << std::endl;
    std::cout << "   Press '+' ('-') to increase (decrease) fog." << std::endl;
    std::cout << "Quit:" << std::endl;
    std::cout << "   Press ESC to stop program." << std::endl;
    std::cout << "Keep window small for fast action!" << std::endl;
}

// Everything main does before it hands control to the GLUT main loop, in the
// order the window and GL state must be built.
void start_up(int* argc, char** argv)
{
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(win_width, win_height);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("An OpenGL Window");

    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutIdleFunc(drive);
    glutPassiveMotionFunc(mouse);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(keys);

    glEnable(GL_DEPTH_TEST);

    p = gluNewQuadric();
    gluQuadricDrawStyle(p, GLU_FILL);

    // Fog stays disabled until the 'f' key switches it on.
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_DENSITY, fog_density);

    glClearColor(fog[0], fog[1], fog[2], fog[3]);

    set_projection();
    print_help();
}
