// Stepping through the camera routine: at each step the panel shows the
// modelview the textbook's matrices of the calls so far make, the overview
// draws that frame's axes at its origin (in the world, or in the eye's
// frame; after projection none), and the last step draws the picture the view
// draws; in every view of both routines and your camera.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/model/palette.h"
#include "director/panel/panel_text.h"
#include "director/pipeline/routine_steps.h"
#include "director/overview/overview_scene.h"
#include "director/state/state_text.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/overview/overview_pick.h"
#include "director/exercises/exercise_mode.h"
#include "director/capture/capture.h"

namespace {

// `car` is what the routine multiplies in, unseen, before it draws the car.
mat4 textbook(const camera_call& call, const mat4& car)
{
    const double* a = call.args;
    switch (call.kind) {
    case call_kind::rotate:
        return rotation(a[0], {a[1], a[2], a[3]});
    case call_kind::translate:
        return translation({a[0], a[1], a[2]});
    case call_kind::look_at:
        return look_at({a[0], a[1], a[2]}, {a[3], a[4], a[5]}, {a[6], a[7], a[8]});
    case call_kind::draw_car:
        return car;
    default:
        return identity();
    }
}

// The four rows after the panel's line of the step.
mat4 panel_modelview(int step)
{
    const std::vector<std::string> lines = texts(derived.text);
    mat4 m{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("Step " + std::to_string(step) + " of ", 0) != 0) continue;
        for (int row = 0; row < 4 && i + 1 + row < lines.size(); ++row) {
            const char* at = lines[i + 1 + row].c_str() + 1;
            for (int col = 0; col < 4; ++col) {
                char* end = nullptr;
                m[col * 4 + row] = std::strtod(at, &end);
                at = end;
            }
        }
        return m;
    }
    ADD_FAILURE() << "no line of step " << step;
    return m;
}

// The step's frame drawn at its origin in the overview shown: each axis a
// line of its colour along where the frame's matrix takes it (into the world,
// or the eye's frame), with the step's label (placed, or named where no room
// was found); after projection, neither.
void expect_step_axes(const mat4& to_shown, int step)
{
    const std::string label = "after " + std::to_string(step) + ": ";
    bool labelled = false;
    for (const placed_label& l : derived.labels) labelled = labelled || l.text.rfind(label, 0) == 0;
    for (const std::string& l : derived.unlabelled) labelled = labelled || l.rfind(label, 0) == 0;
    if (model.overview.space == overview_space::ndc) {
        vector3 label_at;
        EXPECT_FALSE(draw_step_axes(derived.captured, label_at)) << "no frame after projection";
        EXPECT_FALSE(labelled);
        return;
    }
    const overview_camera o = overview_matrices();
    const std::vector<fb_item> items = overview_feedback();
    const vec3 origin = in_overview(o, transform(to_shown, {0, 0, 0}));
    if (!inside_overview(origin, 10)) return;
    EXPECT_TRUE(labelled);
    const vec3 units[3] = {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
    const float* const colours[3] = {RIGHT_COLOUR, UP_COLOUR, BACK_COLOUR};
    for (int axis = 0; axis < 3; ++axis) {
        const vec3 end = in_overview(o, transform(to_shown, units[axis]));
        if (std::hypot(end.x - origin.x, end.y - origin.y) < 3) continue;
        EXPECT_TRUE(ray_drawn(items, origin, end, colours[axis])) << "axis " << axis;
    }
}

void expect_steps(const std::string& what, const mat4& car = identity())
{
    SCOPED_TRACE(what);
    const std::vector<unsigned char> whole = view_pixels();
    const std::vector<camera_call> calls = derived.captured.calls;
    ASSERT_FALSE(calls.empty());
    mat4 so_far = identity(), scenery = identity();
    for (std::size_t k = 0; k < calls.size(); ++k) {
        so_far = multiply(so_far, textbook(calls[k], car));
        if (calls[k].kind == call_kind::draw_scenery) scenery = so_far;
    }
    so_far = identity();
    for (std::size_t k = 1; k <= calls.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        output_of([] { director_keyboard('g', 0, 0); });
        ASSERT_EQ(model.step, static_cast<int>(k));
        so_far = multiply(so_far, textbook(calls[k - 1], car));
        const std::vector<unsigned char> picture = view_pixels();
        const mat4 shown = panel_modelview(static_cast<int>(k));
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(shown[i], so_far[i], 2e-3 + 1e-4 * std::fabs(so_far[i])) << i;
        if (k == calls.size()) {
            EXPECT_TRUE(picture == whole) << "the last step draws the view's picture";
        }
        if (k == 1 && calls[0].kind != call_kind::draw_scenery && calls[0].kind != call_kind::draw_car) {
            // Nothing drawn yet: the background alone.
            bool plain = true;
            for (std::size_t i = 3; i < picture.size(); ++i) plain = plain && picture[i] == picture[i % 3];
            EXPECT_TRUE(plain);
        }
        expect_step_axes(model.overview.space == overview_space::world ? multiply(rigid_inverse(scenery), so_far)
                                                                       : so_far,
                         static_cast<int>(k));
    }
    output_of([] { director_keyboard('g', 0, 0); });
    EXPECT_EQ(model.step, 0) << "past the last call, the whole routine";
}

} // namespace

TEST_F(Pipeline, SteppingThroughTheCameraRoutineShowsEachCallsModelviewAndEndsOnTheView)
{
    for (bool reduced : {false, true})
        for (int v = 0; v <= 8; ++v) {
            SetUp();
            place_car(1.0f);
            model.reduced_routine = reduced;
            view = v;
            expect_steps(std::string(reduced ? "reduced" : "full") + " view " + std::to_string(v));
        }
    SetUp();
    place_car(1.0f);
    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("camera=120,-80,40,0,20,0,0,0,1&frustum=-0.6,0.5,-0.4,0.45,1.5,600", s, error));
    apply_state_and_exercise(s);
    expect_steps("your camera", car_pose(car_x_pos, car_y_pos, car_z_pos, car_direction));
    model.overview.space = overview_space::eye;
    expect_steps("your camera, the eye's frame", car_pose(car_x_pos, car_y_pos, car_z_pos, car_direction));
    for (int v : {3, 7})
        for (overview_space space : {overview_space::eye, overview_space::ndc}) {
            SetUp();
            place_car(1.0f);
            view = v;
            model.overview.space = space;
            expect_steps("view " + std::to_string(v) + (space == overview_space::eye ? ", the eye's frame" : ", after projection"));
        }
}

TEST_F(Pipeline, StepFieldComesBackAsWrittenAndShiftGStopsStepping)
{
    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("view=3&step=2", s, error));
    apply_state_and_exercise(s);
    EXPECT_EQ(model.step, 2);
    EXPECT_EQ(write_state(), "view=3&step=2");
    EXPECT_FALSE(read_state("step=0", s, error));
    EXPECT_FALSE(read_state("step=1001", s, error));
    EXPECT_EQ(error, "State text: \"step\" takes a whole number of calls from 1 to 1000, not \"1001\".");
    ASSERT_TRUE(read_state("step=1000", s, error)) << error;
    apply_state_and_exercise(s);
    EXPECT_EQ(write_state(), "view=3&step=1000") << "a step past the last call is kept as given";
    output_of([] { director_keyboard('G', 0, 0); });
    EXPECT_EQ(model.step, 0);
    EXPECT_EQ(write_state(), "view=3");
}

// While stepping, the overview's scene is what the view has drawn so far:
// nothing before the routine's first drawing, then the car or the scenery,
// whichever it draws first, then both; counted as the polygons of the
// overview's scene alone (no lines, marks or labels).
TEST_F(Pipeline, WhileSteppingTheOverviewShowsWhatTheViewHasDrawnSoFar)
{
    const auto scene_polygons = [] {
        std::size_t count = 0;
        for (const fb_item& item : feedback_items([] { draw_overview_scene(derived.captured); }))
            if (item.token == GL_POLYGON_TOKEN) ++count;
        return count;
    };
    for (int v : {0, 3}) {
        SetUp();
        place_car(1.0f);
        view = v;
        draw_director_frame();
        const std::size_t whole = scene_polygons();
        const std::vector<camera_call> calls = derived.captured.calls;
        bool car = false, scenery = false, named = false;
        std::size_t car_alone = 0, scenery_alone = 0;
        for (std::size_t k = 1; k <= calls.size(); ++k) {
            SCOPED_TRACE("view " + std::to_string(v) + ", step " + std::to_string(k));
            output_of([] { director_keyboard('g', 0, 0); });
            draw_director_frame();
            car = car || calls[k - 1].kind == call_kind::draw_car;
            scenery = scenery || calls[k - 1].kind == call_kind::draw_scenery;
            const std::size_t n = scene_polygons();
            bool car_named = false;
            for (const placed_label& l : derived.labels) car_named = car_named || l.text == "car";
            if (!car) {
                EXPECT_FALSE(car_named) << "a car not drawn yet is not named";
            }
            named = named || car_named;
            if (!car && !scenery) {
                EXPECT_EQ(n, 0u);
            }
            if (car && !scenery) car_alone = n;
            if (scenery && !car) scenery_alone = n;
            if (car && scenery) {
                EXPECT_EQ(n, whole);
            }
        }
        EXPECT_TRUE(car && scenery);
        EXPECT_TRUE(named) << "the car is named once drawn";
        EXPECT_GT(car_alone + scenery_alone, 0u) << "one is drawn before the other";
        EXPECT_LT(car_alone + scenery_alone, whole);
    }
}

// Each call as the routine made it, in the panel's line of the step and the
// overview's label of its frame (gluLookAt by its name alone there); what
// single precision leaves of a zero is shown as 0; a step past the last
// call shows the last.
TEST_F(Pipeline, EachStepNamesItsCallWithItsArguments)
{
    captured_frame frame;
    const struct {
        call_kind kind;
        double args[9];
        const char* text;
        const char* label;
    } cases[] = {
        {call_kind::look_at, {250, -1.5, 100, 0.25, 2, -3, 0, 0.5, 1},
         "gluLookAt(250, -1.5, 100,  0.25, 2, -3,  0, 0.5, 1)", "after 1: gluLookAt"},
        {call_kind::draw_car, {}, "draw_car()", "after 2: draw_car()"},
        {call_kind::rotate, {57.5, 0.25, -0.5, 1}, "glRotatef(57.5, 0.25, -0.5, 1)",
         "after 3: glRotatef(57.5, 0.25, -0.5, 1)"},
        {call_kind::translate, {-84.25, 54.5, 3e-5}, "glTranslatef(-84.25, 54.5, 3e-05)",
         "after 4: glTranslatef(-84.25, 54.5, 3e-05)"},
        {call_kind::draw_scenery, {}, "draw_scenery()", "after 5: draw_scenery()"},
    };
    for (const auto& c : cases) {
        camera_call call{};
        call.kind = c.kind;
        std::copy(std::begin(c.args), std::end(c.args), call.args);
        frame.calls.push_back(call);
    }
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        const auto& c = cases[std::min(step, 5) - 1];
        model.step = step;
        EXPECT_EQ(call_text(frame.calls[std::min(step, 5) - 1]), c.text);
        EXPECT_EQ(step_label(frame), c.label);
        EXPECT_EQ(step_text(frame)[0], std::string("Step ") + std::to_string(std::min(step, 5)) + " of 5: " + c.text +
                                           "; g: next, G: whole routine. Modelview so far:");
    }
    model.step = 0;
    EXPECT_TRUE(step_text(frame).empty());
}

// While stepping, the overview labels the frame the step has reached at
// every step, first of its labels, at the default window too, where they
// crowd: in the world and in the eye's frame, for views 0, 3 and 5.
TEST_F(Pipeline, EveryStepsFrameIsLabelled)
{
    for (overview_space space : {overview_space::world, overview_space::eye})
        for (int v : {0, 3, 5}) {
            SetUp();
            view = v;
            place_car(1.0f);
            model.overview.space = space;
            const int calls = static_cast<int>(capture_view(false).calls.size());
            ASSERT_GE(calls, 4);
            for (int step = 1; step <= calls; ++step) {
                SCOPED_TRACE(testing::Message() << (space == overview_space::eye ? "eye" : "world") << " view " << v
                                                << " step " << step);
                model.step = step;
                draw_director_frame();
                const std::string wanted = step_label(derived.captured);
                bool labelled = false;
                for (const placed_label& l : derived.labels) {
                    if (l.text != wanted) continue;
                    labelled = true;
                    EXPECT_TRUE(l.x0 >= left_width() && l.x1 <= model.window.width && l.y0 >= 0 && l.y1 <= row_height());
                }
                EXPECT_TRUE(labelled) << wanted;
                ASSERT_FALSE(derived.labels.empty());
                EXPECT_EQ(derived.labels.front().text, wanted) << "placed first, where the room is best";
                EXPECT_TRUE(std::find(derived.unlabelled.begin(), derived.unlabelled.end(), wanted) ==
                            derived.unlabelled.end());
            }
        }
}
