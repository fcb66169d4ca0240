// Stepping through the camera routine: at each step the panel shows the
// modelview the textbook's matrices of the calls so far make, the overview
// draws that frame's axes at its origin, and the last step draws the
// picture the view draws; in every view of both routines and your camera.
#include <GL/glut.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "director/callbacks.h"
#include "director/director_fixture.h"
#include "director/palette.h"
#include "director/panel_text.h"
#include "director/overview_scene.h"
#include "director/state_text.h"

namespace {

// `car` is what the routine multiplies in, unseen, before it draws the car.
mat4 textbook(const camera_call& call, const mat4& car)
{
    // The layout of args depends on the kind: rotate has the angle first and then the axis,
    // translate three offsets, look_at the eye, the centre and the up vector.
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
        // Calls that only draw leave the matrix alone, so the product up to and including
        // draw_scenery is the modelview the scenery is drawn with.
        return identity();
    }
}

// The four rows after the panel's line of the step.
mat4 panel_modelview(int step)
{
    // The space after the number keeps step 1 from matching "Step 12 of ". The panel prints rows
    // while mat4 is stored by columns, so row 0, column 3 goes to m[12]. With no such line the
    // result is all zeros and a failure is recorded.
    const std::vector<std::string> lines = texts(derived.text);
    mat4 m{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("Step " + std::to_string(step) + " of ", 0) != 0) continue;
        for (int row = 0; row < 4 && i + 1 + row < lines.size(); ++row) {
            // One leading character is skipped; strtod then passes over blanks itself and leaves
            // `end` where the next number begins.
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

// Must start with model.step at 0, since the first 'g' has to give step 1. The whole picture is
// taken before any stepping, to compare with the last step's.
void expect_steps(const std::string& what, const mat4& car = identity())
{
    SCOPED_TRACE(what);
    const std::vector<unsigned char> whole = view_pixels();
    const std::vector<camera_call> calls = derived.captured.calls;
    ASSERT_FALSE(calls.empty());
    // A first pass finds the scenery's modelview, because the axes of steps before the scenery is
    // drawn need it too.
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
        // The panel shows rounded numbers, so the allowance grows with the value: for 250 it is
        // 0.002 + 0.025 = 0.027.
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(shown[i], so_far[i], 2e-3 + 1e-4 * std::fabs(so_far[i])) << i;
        if (k == calls.size()) {
            EXPECT_TRUE(picture == whole) << "the last step draws the view's picture";
        }
        if (k == 1 && calls[0].kind != call_kind::draw_scenery && calls[0].kind != call_kind::draw_car) {
            // Nothing drawn yet: the background alone.
            bool plain = true;
            // Pixels are three bytes each, so each byte is compared with the same channel of the
            // first pixel.
            for (std::size_t i = 3; i < picture.size(); ++i) plain = plain && picture[i] == picture[i % 3];
            EXPECT_TRUE(plain);
        }
        // The frame's axes at its origin in the world.
        const mat4 to_world = multiply(rigid_inverse(scenery), so_far);
        const overview_camera o = overview_matrices();
        const std::vector<fb_item> items = overview_feedback();
        const vec3 origin = in_overview(o, transform(to_world, {0, 0, 0}));
        // to_world goes from the step's frame to the eye and back through the scenery's modelview
        // to the world. An origin outside the overview is not checked.
        if (inside_overview(origin, 10)) {
            EXPECT_TRUE(ray_drawn(items, origin, in_overview(o, transform(to_world, {10, 0, 0})), RIGHT_COLOUR));
        }
    }
    output_of([] { director_keyboard('g', 0, 0); });
    EXPECT_EQ(model.step, 0) << "past the last call, the whole routine";
}

} // namespace

TEST_F(Director, SteppingThroughTheCameraRoutineShowsEachCallsModelviewAndEndsOnTheView)
{
    for (bool reduced : {false, true})
        for (int v = 0; v <= 8; ++v) {
            // Called by hand so that each of the 18 combinations starts afresh, with stepping off.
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
    apply_state(s);
    // Here the car's pose is passed in, where the views above use the identity.
    expect_steps("your camera", car_pose(car_x_pos, car_y_pos, car_z_pos, car_direction));
}

TEST_F(Director, StepFieldComesBackAsWrittenAndShiftGStopsStepping)
{
    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("view=3&step=2", s, error));
    apply_state(s);
    EXPECT_EQ(model.step, 2);
    EXPECT_EQ(write_state(), "view=3&step=2");
    // Step 0 means no stepping: the reader refuses it and the writer leaves the field out.
    EXPECT_FALSE(read_state("step=0", s, error));
    output_of([] { director_keyboard('G', 0, 0); });
    EXPECT_EQ(model.step, 0);
    EXPECT_EQ(write_state(), "view=3");
}

// While stepping, the overview's scene is what the view has drawn so far:
// nothing before the routine's first drawing, then the car or the scenery,
// whichever it draws first, then both; counted as the polygons of the
// overview's scene alone (no lines, marks or labels).
TEST_F(Director, WhileSteppingTheOverviewShowsWhatTheViewHasDrawnSoFar)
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
