#include <climits>
#include <cstdlib>
#include <ctime>

#include "core/console.h"
#include "core/state.h"

// The longest gap between two cuts is 2199 ticks. Both counters are moved down
// together long before either could pass INT_MAX; that keeps the gap between
// them, and with it the schedule, while the counters stay well defined.
static const int REBASE_AT = INT_MAX - 2 * 2200;

void movie_step()
{
    if (myclock >= REBASE_AT) {
        const int shift = myclock;
        myclock -= shift;
        next_switch_time -= shift;
    }
    myclock = myclock + 1;
    if (myclock > next_switch_time) {
        next_switch_time = next_switch_time + (std::rand() % 200) + 2000;
        print_line("Time: %lu.  Next change: %ld.", static_cast<unsigned long>(std::clock()),
                   static_cast<long>(next_switch_time));
        view = std::rand() % 7;
    }
}
