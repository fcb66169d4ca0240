// The exercise's difference is read from both halves only when either may
// have changed: while neither camera, the car, the fog nor the window does,
// the difference read last stands, and it is always the difference of the
// halves as they are.
#define GL_GLEXT_PROTOTYPES
#include <GL/glut.h>
#include <GL/glext.h>

#include <functional>
#include <vector>

#include "core/state.h"
#include "director/capture/capture.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/exercises/pixel_classes.h"
#include "director/frame/frame.h"
#include "director/model/camera_edits.h"
#include "director/model/layout.h"

namespace {

// A box of the window's pixels, RGB.
std::vector<unsigned char> pixels(const picture_box& b)
{
    glFinish();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(b.width) * b.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(b.x, b.y, b.width, b.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The difference of the view and the target as the frame draws them now:
// the view's picture, and the target's beside it in a frame that marks
// nothing, each in its box of the exercise's aspect.
std::vector<bool> difference_now()
{
    model.exercises.show_difference = false;
    draw_director_frame();
    const std::vector<unsigned char> view_half = pixels(view_box()), target_half = pixels(target_box());
    model.exercises.show_difference = true;
    return picture_difference(view_half, target_half);
}

// The fragments GL drew for the score: the target's half, when the
// difference is read.
unsigned score_fragments()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_view();
    GLuint query;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    update_score();
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint fragments = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &fragments);
    glDeleteQueries(1, &query);
    return fragments;
}

void set_fog(bool on, float density = 0.01f)
{
    fog_enabled = on;
    fog_density = density;
    restore_program_gl_state();
}

// An exercise on, your camera `off` units off its target, the difference
// shown.
void start_with_difference(int exercise, double off)
{
    start_exercise(exercise);
    camera_setup c = model.exercises.list[exercise].state.camera;
    c.eye[0] += off;
    set_your_camera(c);
    model.exercises.show_difference = true;
}

void parallel()
{
    switch_projection();
    switch_projection();
}

// What may change between two frames, from a state set before the first,
// and whether the halves change with it.
const struct {
    const char* name;
    std::function<void()> change;
    bool read_again;
    std::function<void()> before = [] {};
} CHANGES[] = {
    {"nothing", [] {}, false},
    {"the overview turned", [] { model.overview.azimuth += 30; }, false},
    {"the matrices shown", [] { model.show_matrices = true; }, false},
    {"a tick of the car", [] { drive(); }, true},
    {"your camera moved", [] { set_argument(0, argument(model.yours.camera, 0) + 5); }, true},
    {"your camera's projection", [] { switch_projection(); }, true},
    {"another exercise", [] { start_exercise(2); model.exercises.show_difference = true; }, true},
    {"the fog on", [] { set_fog(true); }, true},
    {"the fog's density", [] { fog_density *= 2; }, true},
    {"a step through the routine", [] { model.step = 2; }, true},
    // glOrtho's matrix keeps its near-plane window whatever the window's
    // shape, as gluPerspective's does not.
    {"a wider window", [] { director_reshape(WIDTH + 40, HEIGHT); }, true, parallel},
    {"a taller window", [] { director_reshape(WIDTH, HEIGHT + 40); }, true, parallel},
};

} // namespace

TEST_F(Exercises, TheDifferenceIsReadAgainOnlyWhenAHalfMayHaveChanged)
{
    double off = 8;
    for (const auto& c : CHANGES) {
        SCOPED_TRACE(c.name);
        SetUp();
        start_with_difference(1, off++);
        c.before();
        EXPECT_GT(score_fragments(), 1000u) << "read the first time";
        EXPECT_EQ(score_fragments(), 0u) << "nothing changed";
        c.change();
        const unsigned fragments = score_fragments();
        if (c.read_again) EXPECT_GT(fragments, 1000u);
        else EXPECT_EQ(fragments, 0u);
        EXPECT_EQ(score_fragments(), 0u) << "nothing changed since";
        set_fog(false);
    }
}

TEST_F(Exercises, TheDifferenceShownIsThatOfTheHalvesAsTheyAre)
{
    for (const auto& c : CHANGES) {
        SCOPED_TRACE(c.name);
        SetUp();
        start_with_difference(1, 8);
        c.before();
        draw_director_frame();
        c.change();
        draw_director_frame();
        const std::vector<bool> shown = derived.difference;
        const std::vector<bool> expected = difference_now();
        EXPECT_GT(std::count(expected.begin(), expected.end(), true), 100);
        EXPECT_TRUE(shown == expected);
        set_fog(false);
    }
}
