#include <GL/glut.h>

#include "core/state.h"
#include "director/director.h"
#include "director/exercise_mode.h"
#include "director/your_camera.h"
#include "render/scene.h"

std::vector<std::string> shown_text;
unsigned text_version = 0;

void director_display()
{
    draw_director_frame();
    glutSwapBuffers();
}

// The view first: the overview (or an exercise's target) and the text show
// what it just did.
void draw_director_frame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_view();
    if (exercise_mode && show_target) {
        draw_target();
    } else {
        draw_overview();
    }
    std::vector<std::string> text = overview_text(captured);
    if (show_matrices)
        for (std::string& line : matrix_text(captured)) text.push_back(line);
    if (text != shown_text) {
        shown_text = text;
        ++text_version;
    }
    if (text_panel) draw_panel();
}

// The left of the row below the panel: the frame exactly as viewpoint_drive
// draws it in a window of that size, or your camera's, watched by the seam.
void draw_view()
{
    glViewport(0, 0, left_width(), row_height());
    captured = captured_frame{};
    capturing = true;
    if (using_your_camera) {
        draw_from_your_camera();
    } else {
        set_projection();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        set_viewpoint();
    }
    capturing = false;
}

// This program's camera routine: whichever of the two is chosen.
void set_viewpoint()
{
    if (reduced_routine) {
        set_viewpoint_basic();
    } else {
        set_viewpoint_full();
    }
}

// A tick of the program, unless the car is paused; frames go on either way.
void director_idle()
{
    if (paused) {
        glutPostRedisplay();
    } else {
        drive();
    }
}

// The program's own state describes the view: the pointer mapping and the
// projection use its size.
void director_reshape(int w, int h)
{
    window_width = w;
    window_height = h;
    win_width = left_width();
    win_height = row_height();
    glViewport(0, 0, win_width, win_height);
    set_projection();
}

// Double-buffered, GL reads from the back buffer unless told otherwise.
std::vector<unsigned char> frame_pixels()
{
    draw_director_frame();
    glFinish();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(window_width) * window_height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, window_width, window_height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
