// Frames per second of viewpoint_director against viewpoint_drive, view by
// view, in one run on one window:
//
//   viewpoint_director_frame_rate [FRAMES_PER_ROUND [ROUNDS]]
//
// viewpoint_drive's frames are drawn at its 400 x 300, the director's at its
// 800 x 480, whose view is the same 400 x 300; the car drives one tick per
// frame in both. The table shows the median of the rounds and the ratio.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "core/console.h"
#include "core/state.h"
#include "director/callbacks.h"
#include "director/frame.h"
#include "director/frame_values.h"
#include "director/layout.h"
#include "director/model.h"
#include "director/picture.h"
#include "director/world_camera.h"
#include "timing.h"

namespace {

void program_frame()
{
    drive();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    set_viewpoint_full();
    glutSwapBuffers();
}

void director_frame()
{
    drive();
    director_display();
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    int glut_argc = 1;
    start_quietly(director_start_up, &glut_argc, argv);
    for (int i = 0; i < 20; ++i) glutMainLoopEvent();

    std::vector<double> program[9], director[9];
    for (int r = 0; r < rounds; ++r) {
        resize_window(400, 300, reshape);
        for (int v = 0; v < 9; ++v) {
            view = v;
            program[v].push_back(frames / seconds_for(frames, program_frame));
        }
        resize_window(800, 480, director_reshape);
        for (int v = 0; v < 9; ++v) {
            view = v;
            director[v].push_back(frames / seconds_for(frames, director_frame));
        }
    }

    std::printf("%d frames a round, median of %d rounds; renderer: %s\n\n", frames, rounds,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("| view | viewpoint_drive 400x300 fps | viewpoint_director 800x480 fps | ratio |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (int v = 0; v < 9; ++v) {
        const double p = median(program[v]), d = median(director[v]);
        std::printf("| %d | %.0f | %.0f | %.2f |\n", v, p, d, d / p);
    }
    return 0;
}
