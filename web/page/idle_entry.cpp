// glutIdleFunc for the pages, in place of the toolchain's, which calls the
// idle function once per 4 ms timer and so drives the car slower whenever the
// browser calls its timers less often. Here each timer call runs the ticks
// that are due (tick_clock.h); the display is still asked for by the ticks
// and drawn once per browser frame, however many ticks ran before it.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdio>

#include "page/tick_clock.h"

namespace {

void (*idle)() = nullptr;
bool ticking = false;
double ticks_run = 0;
bool said_slow = false;
tick_clock pace;

void tick(void*)
{
    if (!idle) {
        ticking = false;
        return;
    }
    const double now = emscripten_get_now();
    for (int n = ticks_due(pace, now); n > 0 && idle; --n) {
        idle();
        ++ticks_run;
    }
    if (falling_behind(pace, now) && !said_slow && !EM_ASM_INT({ return document.hidden; })) {
        said_slow = true;
        std::printf("The page cannot keep up: this browser runs fewer ticks than one every %g ms, so the car "
                    "takes longer for a lap than it should.\n", TICK_MS);
    }
    emscripten_set_timeout(tick, wait_for_tick(pace, emscripten_get_now()), nullptr);
}

} // namespace

// An idle function given again after none (the director's car driving on)
// starts a fresh clock: the time without one is not made up.
extern "C" void glutIdleFunc(void (*func)())
{
    idle = func;
    if (!idle || ticking) return;
    ticking = true;
    pace.due = -1.0;
    emscripten_set_timeout(tick, 0, nullptr);
}

// For the pages' benchmark: the ticks run so far, and one tick more, as the
// timer runs it.
extern "C" EMSCRIPTEN_KEEPALIVE double page_ticks()
{
    return ticks_run;
}

extern "C" EMSCRIPTEN_KEEPALIVE void page_tick()
{
    if (idle) idle();
}
