#include <GL/glut.h>

#include "director/director.h"

int main(int argc, char** argv)
{
    director_start_up(&argc, argv);
    glutMainLoop();
    return 0;
}
