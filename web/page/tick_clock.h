#pragma once

// When the page runs the program's idle ticks. GLUT on the desktop calls the
// idle function as often as it can, and the page's timer asks for one tick
// every TICK_MS; a slow processor calls the timer less often, so each call
// runs every tick due since the last, and the car keeps its lap time. A call
// runs at most MOST_TICKS, 100 ms of driving, so that a page that was
// stalled (hidden, or busy elsewhere) takes up where it is instead of racing
// to catch up; a frame that long is slow, but it still keeps the lap time.
constexpr double TICK_MS = 4.0;
constexpr int MOST_TICKS = 25;

struct tick_clock {
    double due = -1.0;   // when the next tick is due, in ms; negative until the first call
    long run = 0;        // the ticks run in the current second
    long dropped = 0;    // those given up in it
    double second = 0.0; // when the current second began
    int slow_seconds = 0; // seconds in a row that gave up more than a tenth of their ticks
};

// The ticks to run at `now` (ms): one for each TICK_MS passed since the
// last, at most MOST_TICKS; those past that are given up, and the next is
// the first due after now.
int ticks_due(tick_clock& clock, double now);

// How long to wait from `now` for the next tick.
double wait_for_tick(const tick_clock& clock, double now);

// True once three whole seconds in a row each gave up more than a tenth of
// their ticks: the page cannot keep the lap time. A single stall (the first
// frame, a tab put aside) gives up ticks in one second or two, and is not
// counted as being slow.
bool falling_behind(tick_clock& clock, double now);
