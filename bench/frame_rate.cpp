// Frames per second of each view, against the limit of this GL stack: a
// window of the same kind and size that only clears and swaps.
//
//   viewpoint_frame_rate [FRAMES_PER_ROUND [ROUNDS]]
//
// Each round renders the same number of frames of every view, with the car
// driving as in the program (one tick per frame), and of the clear-and-swap
// window; the table shows the median of the rounds.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "core/console.h"
#include "core/state.h"
#include "timing.h"

namespace {

void program_frame()
{
    drive();
    display();
}

void limit_frame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    int glut_argc = 1;
    start_quietly(start_up, &glut_argc, argv);
    for (int i = 0; i < 20; ++i) glutMainLoopEvent();

    const int sizes[2][2] = {{400, 300}, {800, 600}};
    double fps[2][10]; // nine views, then the limit
    for (int s = 0; s < 2; ++s) {
        resize_window(sizes[s][0], sizes[s][1], reshape);
        std::vector<double> samples[10];
        for (int r = 0; r < rounds; ++r) {
            for (int v = 0; v < 9; ++v) {
                view = v;
                samples[v].push_back(frames / seconds_for(frames, program_frame));
            }
            samples[9].push_back(frames / seconds_for(frames, limit_frame));
        }
        for (int k = 0; k < 10; ++k) fps[s][k] = median(samples[k]);
    }

    std::printf("%d frames a round, median of %d rounds; renderer: %s\n\n", frames, rounds,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("| view | 400x300 fps | of limit | 800x600 fps | of limit |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (int v = 0; v < 9; ++v) {
        std::printf("| %d | %.0f | %.2f | %.0f | %.2f |\n", v, fps[0][v], fps[0][v] / fps[0][9], fps[1][v],
                    fps[1][v] / fps[1][9]);
    }
    std::printf("| clear and swap (limit) | %.0f | 1.00 | %.0f | 1.00 |\n", fps[0][9], fps[1][9]);
    return 0;
}
