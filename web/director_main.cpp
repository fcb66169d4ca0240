#include <GL/glut.h>

#include "director/director.h"

// The page shows the panel's text beside the picture, so the window is the
// view and the overview alone, 800 x 300.
int main(int argc, char** argv)
{
    text_panel = false;
    window_height = 300;
    director_start_up(&argc, argv);
    glutMainLoop();
    return 0;
}
