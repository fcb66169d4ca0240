/*
 * Measures wall-clock time for GL work and waits on window events, so the calling code needs a
 * current GLUT window.
 */
#include "timing.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>

double seconds_for(int frames, void (*frame)())
{
    using clock_type = std::chrono::steady_clock;
    // Drains commands queued earlier, so they are not charged to these frames.
    glFinish();
    const auto start = clock_type::now();
    for (int i = 0; i < frames; ++i) frame();
    glFinish();
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// v must not be empty; four sorted values give the mean of v[1] and v[2].
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void resize_window(int w, int h, void (*reshape)(int, int))
{
    glutReshapeWindow(w, h);
    // The resize is only a request, granted while events are processed; the wait ends after 1000
    // passes at most.
    for (int i = 0; i < 1000 && (glutGet(GLUT_WINDOW_WIDTH) != w || glutGet(GLUT_WINDOW_HEIGHT) != h); ++i) {
        glutMainLoopEvent();
    }
    reshape(w, h);
}
