// Each view's routine written as text and drawn as your routine makes the
// frame the view's own routine makes: the same picture pixel for pixel, the
// same primitives through GL's feedback, and the same calls, arguments and
// matrices seen by the seam; in every view of both routines, with the car,
// the bump, the pointer and the views' height and zoom at several values,
// the pointer where views 7 and 8 look straight down among them.
#include <cstring>
#include <string>

#include "core/state.h"
#include "director/capture/capture.h"
#include "director/director_fixture.h"
#include "director/model/routine_edits.h"

namespace {

struct scene {
    const char* state; // a state text of the car, the pointer and the views
    const char* what;
};

const scene SCENES[] = {
    {"", "the start"},
    {"angle=1.3&bump=0.4&height=9&zoom=35&pointer=-0.4,0.6", "car, bump, height, zoom and pointer moved"},
    {"angle=4.7&bumps=0.2&bump=-0.25&pointer=0.75,0.375", "pointer where view 7 looks straight down"},
    {"angle=6.1&pointer=0,0&zoom=80", "pointer where view 8 looks straight down"},
};

void draw_captured()
{
    capture_view(true);
}

std::vector<fb_item> view_feedback()
{
    return feedback_items(draw_captured);
}

bool same_matrix(const matrix& a, const matrix& b)
{
    return std::memcmp(a.data(), b.data(), sizeof(double) * 16) == 0;
}

// The two frames as the seam saw them, bit for bit; empty when the same.
std::string frame_difference(const captured_frame& a, const captured_frame& b)
{
    if (a.calls.size() != b.calls.size())
        return std::to_string(a.calls.size()) + " calls against " + std::to_string(b.calls.size());
    for (std::size_t i = 0; i < a.calls.size(); ++i) {
        const camera_call &x = a.calls[i], &y = b.calls[i];
        if (x.kind != y.kind) return "call " + std::to_string(i + 1) + " of another kind";
        if (std::memcmp(x.args, y.args, sizeof x.args) != 0) return "call " + std::to_string(i + 1) + "'s arguments";
        if (!same_matrix(x.before, y.before) || !same_matrix(x.after, y.after))
            return "call " + std::to_string(i + 1) + "'s matrices";
    }
    if (a.scenery_drawn != b.scenery_drawn || !same_matrix(a.scenery_modelview, b.scenery_modelview))
        return "the scenery's modelview";
    if (a.car_drawn != b.car_drawn || !same_matrix(a.car_modelview, b.car_modelview)) return "the car's modelview";
    if (!same_matrix(a.projection, b.projection)) return "the projection";
    if (a.perspective_set != b.perspective_set || std::memcmp(a.perspective, b.perspective, sizeof a.perspective) != 0)
        return "gluPerspective's arguments";
    return "";
}

bool same_feedback(const std::vector<fb_item>& a, const std::vector<fb_item>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].token != b[i].token || a[i].vertices.size() != b[i].vertices.size()) return false;
        for (std::size_t k = 0; k < a[i].vertices.size(); ++k) {
            const fb_vertex &u = a[i].vertices[k], &v = b[i].vertices[k];
            if (u.x != v.x || u.y != v.y || u.depth != v.depth || u.r != v.r || u.g != v.g || u.b != v.b) return false;
        }
    }
    return true;
}

struct drawn {
    captured_frame frame;
    std::vector<unsigned char> pixels;
    std::vector<fb_item> feedback;
};

drawn draw_now()
{
    drawn d;
    d.pixels = view_pixels();
    d.frame = derived.captured;
    d.feedback = view_feedback();
    return d;
}

} // namespace

TEST_F(Routine, EachViewsRoutineAsTextDrawsTheViewsOwnFrame)
{
    for (const scene& s : SCENES) {
        for (bool reduced : {false, true}) {
            for (int v = 0; v <= 8; ++v) {
                SetUp();
                ASSERT_TRUE(apply_text(s.state));
                model.reduced_routine = reduced;
                view = v;
                // A frame first: the glyph atlas's tests leave GL state that
                // the first frame after them draws through.
                view_pixels();
                const drawn own = draw_now();
                take_view_routine(v, reduced);
                ASSERT_TRUE(model.routine.on);
                ASSERT_EQ(model.routine.problem, "");
                const drawn text = draw_now();
                const std::string where = "view " + std::to_string(v) + " of the " + (reduced ? "reduced" : "full") +
                                          " routine, " + s.what;
                EXPECT_EQ(frame_difference(own.frame, text.frame), "") << where;
                EXPECT_TRUE(own.pixels == text.pixels) << where << ": the pictures differ";
                if (!reduced || v == 0) {
                    EXPECT_GT(own.feedback.size(), 10u) << where << ": the view draws nothing";
                }
                EXPECT_TRUE(same_feedback(own.feedback, text.feedback)) << where << ": GL's feedback differs";
            }
        }
    }
}

// The views differ from each other, so that the test above tells them apart:
// each view's text drawn in place of the next view's is another picture.
TEST_F(Routine, AnotherViewsTextDrawsAnotherPicture)
{
    ASSERT_TRUE(apply_text("angle=1.3&pointer=-0.4,0.6"));
    for (int v = 0; v <= 8; ++v) {
        view = (v + 1) % 9;
        model.routine.on = false;
        const std::vector<unsigned char> own = view_pixels();
        take_view_routine(v, false);
        EXPECT_FALSE(own == view_pixels()) << "view " << v << " drawn for view " << (v + 1) % 9;
    }
}
