#include <GL/glut.h>


#include "core/console.h"
#include "core/state.h"

static void print_help()
{
    print_line("Change view point:");
    print_line("   Press keys F1, F2, ..., F9.  Movie mode: F10.");
    print_line("Bumpiness:");
    print_line("   Press 'b' to toggle bumpy road conditions.");
    print_line("   Press '<' ('>') to decrease (increase) bumpiness.");
    print_line("Fog:");
    print_line("   Press 'f' to toggle fog effect.");
    print_line("   Press '+' ('-') to increase (decrease) fog.");
    print_line("Quit:");
    print_line("   Press ESC to stop program.");
    print_line("Keep window small for fast action!");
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
