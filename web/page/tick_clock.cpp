/*
 * Turns clock readings into ticks to run, and judges slowness from the counts ticks_due leaves in
 * the shared clock.
 */
#include "page/tick_clock.h"

#include <cmath>

int ticks_due(tick_clock& clock, double now)
{
    if (clock.due < 0.0) {
        clock.due = now;
        clock.second = now;
    }
    int n = 0;
    for (; n < MOST_TICKS && clock.due <= now; ++n) clock.due += TICK_MS;
    if (clock.due <= now) {
        // With due at 100 and now at 109, 3 ticks are dropped and due becomes 112.
        const long past = static_cast<long>(std::floor((now - clock.due) / TICK_MS)) + 1;
        clock.dropped += past;
        clock.due += past * TICK_MS;
    }
    clock.run += n;
    return n;
}

double wait_for_tick(const tick_clock& clock, double now)
{
    return clock.due > now ? clock.due - now : 0.0;
}

bool falling_behind(tick_clock& clock, double now)
{
    if (now - clock.second < 1000.0) return false;
    const bool slow = clock.dropped * 10 > clock.run + clock.dropped;
    clock.slow_seconds = slow ? clock.slow_seconds + 1 : 0;
    clock.second = now;
    clock.run = clock.dropped = 0;
    // Equality reports a slow streak once, not again each second it lasts.
    return clock.slow_seconds == 3;
}
