// The pages' pace of ticks: every tick due by a time is either run or given
// up, a call runs at most MOST_TICKS, and only a page slow for seconds on
// end is said to fall behind.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "page/tick_clock.h"

namespace {

struct calls_case {
    const char* name;
    std::vector<double> at;     // when the timer calls, in ms
    std::vector<int> ticks;     // the ticks each call runs
    double next_due;            // when the tick after the last call is due
};

// A tick is due every 4 ms from the first call, which runs one.
const calls_case CALLS[] = {
    {"on time", {0, 4, 8, 12}, {1, 1, 1, 1}, 16},
    {"late by a little", {0, 5, 9.5, 13}, {1, 1, 1, 1}, 16},
    {"early: nothing yet", {0, 3, 4}, {1, 0, 1}, 8},
    {"one call for five ticks", {0, 20}, {1, 5}, 24},
    {"the most in one call", {0, 100}, {1, 25}, 104},
    {"past the most: the rest given up", {0, 200, 204}, {1, 25, 1}, 208},
    {"a slow browser, a call each 18 ms", {1000, 1018, 1036, 1054}, {1, 4, 5, 4}, 1056},
};

TEST(TickClock, EachCallRunsTheTicksDueUpToTheMost)
{
    for (const calls_case& c : CALLS) {
        tick_clock clock;
        std::vector<int> got;
        for (double t : c.at) got.push_back(ticks_due(clock, t));
        EXPECT_EQ(got, c.ticks) << c.name;
        EXPECT_DOUBLE_EQ(wait_for_tick(clock, c.at.back()), c.next_due - c.at.back()) << c.name;
    }
}

// However irregular the calls, every tick due by a call is run or given up
// by it, none twice: the ticks counted are one each 4 ms from the first
// call, up to the next one due, which is after the call and within a tick.
TEST(TickClock, NoTickIsLostOrRunTwice)
{
    tick_clock clock;
    const double first = 10.0;
    double t = first;
    long run = 0, dropped_before = 0;
    for (int k = 0; k < 2000; ++k) {
        const int n = ticks_due(clock, t);
        ASSERT_LE(n, MOST_TICKS);
        if (clock.dropped > dropped_before) {
            ASSERT_EQ(n, MOST_TICKS) << "ticks given up while fewer than the most ran";
        }
        dropped_before = clock.dropped;
        run += n;
        ASSERT_GT(clock.due, t);
        ASSERT_LE(clock.due, t + 4.0);
        ASSERT_DOUBLE_EQ(static_cast<double>(run + clock.dropped), (clock.due - first) / 4.0) << t;
        t += 0.5 + (k * 37 % 23) + (k % 97 == 0 ? 300.0 : 0.0);
    }
    EXPECT_GT(clock.dropped, 0);
}

// The seconds of a page that calls its timer every `every` ms, and each call
// runs what it may: whether it is said to fall behind, and after how long.
struct pace_case {
    const char* name;
    double every;
    double stall_at, stall; // one stall of `stall` ms at `stall_at`
    double said_at;          // when it is said, or 0 for never
};

// A call each 100 ms owes 25 ticks and runs them all; each 108 ms owes 27
// and runs 25, 2 in 27 given up: not slow; each 112 ms owes 28, 3 of them
// given up, over a tenth: slow; each 200 ms, half.
const pace_case PACES[] = {
    {"a call each 4 ms", 4, 0, 0, 0},
    {"each 50 ms, twelve or thirteen ticks a call", 50, 0, 0, 0},
    {"each 100 ms, the most a call", 100, 0, 0, 0},
    {"each 108 ms, under a tenth given up", 108, 0, 0, 0},
    {"each 112 ms, over a tenth given up: said after three seconds", 112, 0, 0, 3000},
    {"each 200 ms: said after three seconds", 200, 0, 0, 3000},
    {"a stall of 1.5 s now and then is not slow", 4, 2000, 1500, 0},
};

TEST(TickClock, OnlyAPageSlowForThreeSecondsFallsBehind)
{
    for (const pace_case& c : PACES) {
        tick_clock clock;
        double said = 0.0;
        int times = 0;
        bool stalled = false;
        for (double t = 0.0; t < 10000.0; t += c.every) {
            if (c.stall > 0 && !stalled && t >= c.stall_at) {
                t += c.stall;
                stalled = true;
            }
            ticks_due(clock, t);
            if (falling_behind(clock, t)) {
                if (times++ == 0) said = t;
            }
        }
        EXPECT_EQ(times, c.said_at > 0 ? 1 : 0) << c.name;
        EXPECT_NEAR(said, c.said_at, c.every) << c.name;
    }
}

} // namespace

// Each second's count: a page that gave up a tenth of the ticks it owed is
// not slow, one that gave up more is; said after three such seconds.
TEST(TickClock, MoreThanATenthGivenUpIsSlow)
{
    const struct {
        long run, dropped;
        bool slow;
    } seconds[] = {{9, 1, false}, {8, 1, true}, {90, 10, false}, {89, 11, true}, {0, 0, false}, {0, 3, true}};
    for (const auto& s : seconds) {
        tick_clock clock;
        bool said = false;
        for (double now = 1000.0; now <= 3000.0; now += 1000.0) {
            clock.run = s.run;
            clock.dropped = s.dropped;
            said = falling_behind(clock, now);
        }
        EXPECT_EQ(said, s.slow) << s.run << " run, " << s.dropped << " given up";
    }
}
