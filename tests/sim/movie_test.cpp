// Movie mode: cuts between views 0 to 6 at random intervals, with a log line
// for each cut.
#include <GL/glut.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <cstdio>

#include "core/state.h"
#include "support/gl_window.h"

namespace {

class Movie : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }
};

// The two numbers of a log line use different units: time is a std::clock() reading, next is a
// tick count to compare with myclock.
struct cut {
    unsigned long time;
    long next;
};

// The log lines in some output, each checked for its exact form.
std::vector<cut> cuts_in(const std::string& out)
{
    std::vector<cut> cuts;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "unfinished line";
        // EXPECT_NE does not stop the function. Without this break, end + 1 would wrap from npos
        // to 0 and the loop would start over for ever.
        if (end == std::string::npos) break;
        const std::string line = out.substr(start, end - start);
        cut c{};
        int used = 0;
        // The %n conversion is not counted in the result, so 2 means both numbers were read. It
        // stores the characters consumed and leaves used at 0 if the closing full stop is missing;
        // text after the full stop makes used shorter than the line.
        const bool parsed = std::sscanf(line.c_str(), "Time: %lu.  Next change: %ld.%n", &c.time, &c.next, &used) == 2;
        EXPECT_TRUE(parsed && static_cast<std::size_t>(used) == line.size()) << "not a log line: " << line;
        // Formatting the parsed values again must give back the line.
        EXPECT_EQ(line, "Time: " + std::to_string(c.time) + ".  Next change: " + std::to_string(c.next) + ".");
        cuts.push_back(c);
        start = end + 1;
    }
    return cuts;
}

} // namespace

TEST_F(Movie, FirstTickAfterTheMovieKeyCutsAtOnce)
{
    // The key press runs inside output_of, so anything it prints stays apart from the log lines
    // parsed later.
    output_of([] { keys(GLUT_KEY_F10, 0, 0); });
    // This rehearses the tick's draws in order: bump, extra ticks, view. Seeding again with 99
    // then lets drive() draw the same three. Another order in drive() would change both the
    // interval and the view.
    std::srand(99);
    std::rand(); // the tick's bump draws first
    const int extra = std::rand() % 200;
    const int pick = std::rand() % 7;
    std::srand(99);
    // Two clock readings bracket the tick, as the exact time it logs cannot be predicted.
    const std::clock_t before = std::clock();
    const std::vector<cut> cuts = cuts_in(output_of(drive));
    const std::clock_t after = std::clock();
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].next, 2000 + extra);
    EXPECT_EQ(next_switch_time, 2000 + extra);
    EXPECT_GE(cuts[0].time, static_cast<unsigned long>(before));
    EXPECT_LE(cuts[0].time, static_cast<unsigned long>(after));
    // The tick raises myclock from 0 to 1 before comparing, and 1 is past the initial switch time
    // of 0, hence the immediate cut.
    EXPECT_EQ(myclock, 1);
    EXPECT_EQ(view, pick);
}

TEST_F(Movie, NextCutComesOnlyAfterTheScheduledTick)
{
    output_of([] { keys(GLUT_KEY_F10, 0, 0); });
    std::vector<int> cut_ticks;
    std::vector<long> logged;
    for (int tick = 1; tick <= 9000; ++tick) {
        // The switch time is saved before the tick because a cut overwrites it.
        const int scheduled = next_switch_time;
        const std::vector<cut> cuts = cuts_in(output_of(drive));
        ASSERT_LE(cuts.size(), 1u);
        // The comparison is strict: with a switch time of 2050, tick 2050 passes quietly and tick
        // 2051 cuts.
        ASSERT_EQ(cuts.size() == 1, tick > scheduled) << "tick " << tick;
        if (!cuts.empty()) {
            cut_ticks.push_back(tick);
            logged.push_back(cuts[0].next);
            EXPECT_EQ(cuts[0].next, next_switch_time) << "the log shows the new switch time";
            EXPECT_GE(next_switch_time - scheduled, 2000);
            EXPECT_LE(next_switch_time - scheduled, 2199);
            EXPECT_GE(view, 0);
            EXPECT_LE(view, 6);
        }
    }
    // Even with the longest gaps, cuts fall at ticks 1, 2200, 4399 and 6598, so 9000 ticks hold at
    // least four.
    ASSERT_GE(cut_ticks.size(), 4u);
    EXPECT_EQ(cut_ticks[0], 1);
    for (std::size_t i = 1; i < cut_ticks.size(); ++i) {
        EXPECT_EQ(cut_ticks[i], logged[i - 1] + 1) << "counted from the old switch time";
        EXPECT_GE(cut_ticks[i] - cut_ticks[i - 1], 2000);
        EXPECT_LE(cut_ticks[i] - cut_ticks[i - 1], 2199);
    }
}

TEST_F(Movie, CutsChangeNeitherHeightNorZoomAndNeverPickTheAirViews)
{
    output_of([] { keys(GLUT_KEY_F10, 0, 0); });
    // There is a slot for each view from 0 to 8. The asserts on view come before it is used as an
    // index.
    bool seen[9] = {};
    for (int round = 0; round < 300; ++round) {
        // Moving the clock up to the switch time saves some 2000 ticks a round, as the next
        // increment takes it past.
        myclock = next_switch_time; // the next tick cuts
        output_of(drive);
        ASSERT_GE(view, 0);
        ASSERT_LE(view, 6);
        seen[view] = true;
    }
    // With 300 draws from seven views, missing one of them by chance is practically impossible.
    for (int v = 0; v < 7; ++v) EXPECT_TRUE(seen[v]) << "view " << v;
    EXPECT_EQ(height, 5.0f);
    EXPECT_EQ(zoom, 50.0f);
}

TEST_F(Movie, AViewKeyStopsTheCutting)
{
    output_of([] { keys(GLUT_KEY_F10, 0, 0); });
    output_of(drive);
    EXPECT_EQ(output_of([] { keys(GLUT_KEY_F1, 0, 0); }), "Distant, fixed viewpoint.\n");
    // Both counters are saved to show that leaving movie mode freezes them, not just the picture.
    const int clock_then = myclock, next_then = next_switch_time;
    std::string out;
    // An interval is at most 2199 ticks, so 5000 ticks would show at least two cuts if the movie
    // were still running.
    for (int i = 0; i < 5000; ++i) out += output_of(drive);
    EXPECT_EQ(out, "");
    EXPECT_EQ(view, 0);
    EXPECT_EQ(myclock, clock_then);
    EXPECT_EQ(next_switch_time, next_then);
}

TEST_F(Movie, KeepsSwitchingOnScheduleAcrossTheIntLimit)
{
    movie_mode = true;
    // Both counters start equal, so the first tick cuts. At 2000 or more ticks a cut, the switch
    // time would pass INT_MAX after three or four cuts if it simply kept growing.
    myclock = INT_MAX - 6000;
    next_switch_time = INT_MAX - 6000;
    std::vector<long> cut_ticks;
    for (long tick = 1; tick <= 20000; ++tick) {
        const long gap_before = static_cast<long>(next_switch_time) - myclock;
        const std::vector<cut> cuts = cuts_in(output_of(drive));
        ASSERT_LE(cuts.size(), 1u);
        // The counters may be moved down together, but the gap between them
        // only shrinks by the tick, or grows by the new interval at a cut.
        const long added = static_cast<long>(next_switch_time) - myclock - (gap_before - 1);
        // A quiet tick shrinks the gap by one, say from 500 to 499, and added is 0. A cut with
        // interval 2100 takes the gap from 0 to 2099, and added is 2100.
        if (cuts.empty()) {
            ASSERT_EQ(added, 0) << "tick " << tick;
        } else {
            ASSERT_GE(added, 2000);
            ASSERT_LE(added, 2199);
            cut_ticks.push_back(tick);
            EXPECT_EQ(cuts[0].next, next_switch_time) << "the log shows the value in force";
        }
        // At INT_MAX the next increment would overflow a signed int, which is undefined behaviour,
        // so the clock has to be brought down before that.
        ASSERT_LT(myclock, INT_MAX);
        ASSERT_GE(myclock, 0);
    }
    // With gaps of 2199 ticks the ninth cut falls at tick 17593, inside the 20000 run here.
    ASSERT_GE(cut_ticks.size(), 9u);
    for (std::size_t i = 1; i < cut_ticks.size(); ++i) {
        EXPECT_GE(cut_ticks[i] - cut_ticks[i - 1], 2000);
        EXPECT_LE(cut_ticks[i] - cut_ticks[i - 1], 2199);
    }
}

namespace {

// A seed after which the first number drawn gives the longest interval.
unsigned seed_for_longest_interval()
{
    for (unsigned s = 1;; ++s) {
        std::srand(s);
        if (std::rand() % 200 == 199) {
            std::srand(s);
            return s;
        }
    }
}

} // namespace

// A cut due at any clock up to the last a tick can start from schedules the
// next one 2199 ticks after the old switch time, with the longest interval,
// and that cut comes on its tick: the counters never run past INT_MAX.
TEST_F(Movie, ACutJustBeforeTheIntLimitStillSchedulesTheNextOnTime)
{
    const int starts[] = {INT_MAX - 4401, INT_MAX - 4400, INT_MAX - 3000, INT_MAX - 2200, INT_MAX - 2199,
                          INT_MAX - 2001, INT_MAX - 1000, INT_MAX - 2,    INT_MAX - 1};
    for (int start : starts) {
        SCOPED_TRACE(testing::Message() << "INT_MAX - " << INT_MAX - start);
        movie_mode = true;
        myclock = start;
        next_switch_time = start - 1; // the next tick cuts
        seed_for_longest_interval();
        const std::vector<cut> first = cuts_in(output_of(movie_step));
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].next, next_switch_time);
        // The old switch time was one tick before the clock; the tick moved
        // the clock on by one, and the new switch time is 2199 after the old.
        ASSERT_EQ(static_cast<long>(next_switch_time) - myclock, 2199 - 2);
        ASSERT_GT(myclock, 0);
        // The next cut comes on the tick after its switch time, no sooner.
        EXPECT_EQ(output_of([] {
                      for (int tick = 0; tick < 2197; ++tick) movie_step();
                  }),
                  "");
        const std::vector<cut> later = cuts_in(output_of(movie_step));
        ASSERT_EQ(later.size(), 1u);
        EXPECT_EQ(later[0].next, next_switch_time);
    }
}
