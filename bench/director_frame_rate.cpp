// Frames per second of viewpoint_director against viewpoint_drive, view by
// view, in one run on one window:
//
//   viewpoint_director_frame_rate [FRAMES_PER_ROUND [ROUNDS]]
//
// viewpoint_drive's frames are drawn at its 400 x 300, the director's at its
// 800 x 480, whose view is the same 400 x 300; the car drives one tick per
// frame in both. The table shows the median of the rounds and the ratio.
//
// Then exercise mode ('e'), whose right half shows the target and which
// scores the view against it, against the overview on the same camera once
// the exercise is left ('e' again); and the difference shown ('d') against
// the target alone; each with the car paused as the exercise leaves it, and
// with it driving ('p'). Every frame is drawn: a paused director draws none
// of these by itself.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "core/console.h"
#include "core/state.h"
#include "director/frame/frame.h"
#include "director/model/model.h"
#include "timing.h"
#include "director/app/start_up.h"
#include "director/app/window.h"
#include "director/capture/capture.h"
#include "director/input/input.h"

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

// A tick unless the car is paused, and a frame, as the director's idle does.
void exercise_frame()
{
    if (!model.paused) drive();
    director_display();
}

// Keys as the window takes them, their messages put aside.
void press(unsigned char key)
{
    std::fflush(stdout);
    const int kept = dup(1), nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, 1);
    director_keyboard(key, 0, 0);
    std::fflush(stdout);
    dup2(kept, 1);
    close(nowhere);
    close(kept);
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

    // The target, the difference over it, then the overview; paused, then
    // driving.
    enum { TARGET, DIFFERENCE, OVERVIEW, SHOWN };
    std::vector<double> exercise[2][SHOWN];
    for (int r = 0; r < rounds; ++r)
        for (int driving = 0; driving < 2; ++driving)
            for (int shown = 0; shown < SHOWN; ++shown) {
                press('e');
                // An exercise keeps its target's car paused: driving is set here.
                if (driving) model.paused = false;
                if (shown == DIFFERENCE) press('d');
                if (shown == OVERVIEW) press('e');
                exercise[driving][shown].push_back(frames / seconds_for(frames, exercise_frame));
                if (shown != OVERVIEW) press('e');
            }

    std::printf("%d frames a round, median of %d rounds; renderer: %s\n\n", frames, rounds,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("| view | viewpoint_drive 400x300 fps | viewpoint_director 800x480 fps | ratio |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (int v = 0; v < 9; ++v) {
        const double p = median(program[v]), d = median(director[v]);
        std::printf("| %d | %.0f | %.0f | %.2f |\n", v, p, d, d / p);
    }
    std::printf("\n| car | exercise mode fps | overview fps | ratio | difference shown fps | of the target's |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (int driving = 0; driving < 2; ++driving) {
        const double t = median(exercise[driving][TARGET]), o = median(exercise[driving][OVERVIEW]),
                     d = median(exercise[driving][DIFFERENCE]);
        std::printf("| %s | %.0f | %.0f | %.2f | %.0f | %.2f |\n", driving ? "driving" : "paused", t, o, t / o, d, d / t);
    }
    return 0;
}
