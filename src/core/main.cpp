/*
 * Builds the window and state, then leaves control to GLUT's callbacks.
 */
#include <GL/glut.h>

#include "core/state.h"

int main(int argc, char** argv)
{
    start_up(&argc, argv);
    glutMainLoop();
    return 0;
}
