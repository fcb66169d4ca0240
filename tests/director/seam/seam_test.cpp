// The seam sees each frame's drawing: every view of both camera routines
// draws the scenery once and the car once, as both programs do, and the seam
// records each of those calls. A drawing it misses is the object-file rule of
// director/seam.h broken, which this test names.
#include <GL/gl.h>

#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/capture/capture.h"
#include "render/scene.h"

namespace {

int times_drawn(const captured_frame& frame, call_kind kind)
{
    int n = 0;
    for (const camera_call& call : frame.calls)
        if (call.kind == kind) ++n;
    return n;
}

std::string seen(const char* routine, int times, const std::string& where)
{
    if (times == 0)
        return std::string(routine) + " was not seen by the seam in " + where +
               ": a wrapped routine called from the object file that defines it is not wrapped; keep "
               "draw_world_anchored and draw_car_anchored in anchoring.cpp, out of scenery.cpp and car.cpp "
               "(director/seam.h)";
    return std::string(routine) + " was seen " + std::to_string(times) + " times in " + where +
           ", where the frame draws it once";
}

} // namespace

TEST_F(Seam, SeamSeesTheSceneryAndTheCarOnceInEveryView)
{
    for (bool reduced : {false, true}) {
        for (int v = 0; v <= 8; ++v) {
            model.reduced_routine = reduced;
            view = v;
            const captured_frame frame = capture_view(true);
            const std::string where =
                "view " + std::to_string(v) + " of the " + (reduced ? "reduced" : "full") + " routine";
            const int scenery = times_drawn(frame, call_kind::draw_scenery);
            const int car = times_drawn(frame, call_kind::draw_car);
            EXPECT_EQ(scenery, 1) << seen("draw_scenery", scenery, where);
            EXPECT_EQ(car, 1) << seen("draw_car", car, where);
        }
    }
}

namespace {

void move_then_turn()
{
    glTranslatef(1.0f, 2.0f, 3.0f);
    glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
}

} // namespace

// With the turn and the move swapped, a turn that comes last has no move to
// wait for: it is made, and noted, when the routine ends.
TEST_F(Seam, ATurnHeldBackLastIsMadeWhenTheRoutineEnds)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    swap_turn_and_move(true);
    const captured_frame frame = record(move_then_turn, false);
    swap_turn_and_move(false);
    ASSERT_EQ(frame.calls.size(), 2u);
    EXPECT_EQ(frame.calls[0].kind, call_kind::translate);
    EXPECT_EQ(frame.calls[1].kind, call_kind::rotate);
    const double turn[4] = {90, 0, 0, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame.calls[1].args[i], turn[i]);
    // The modelview the routine leaves: moved by (1, 2, 3), then a quarter
    // turn about z.
    const mat4 expected = multiply(translation({1, 2, 3}), rotation(90, {0, 0, 1}));
    const mat4 left = gl_matrix(GL_MODELVIEW_MATRIX);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(left[i], expected[i], 1e-6) << "element " << i;
        EXPECT_NEAR(frame.calls[1].after[i], expected[i], 1e-6) << "element " << i;
    }
    glLoadIdentity();
}

namespace {

void move_turn_and_draw_the_car()
{
    glTranslatef(100.0f, 0.0f, 0.0f);
    glRotatef(90.0f, 0.0f, 0.0f, -1.0f);
    draw_car();
}

void the_car()
{
    draw_car();
}

void car_recorded()
{
    record(the_car, true);
}

void car_recorded_swapped()
{
    swap_turn_and_move(true);
    record(the_car, true);
    swap_turn_and_move(false);
}

} // namespace

// Only a turn straight before a move is held back: one before a drawing is
// made first, and the turns inside the drawing, and any made while nothing
// is recorded, are made at once.
TEST_F(Seam, SwappingHoldsBackOnlyATurnStraightBeforeAMove)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    swap_turn_and_move(true);
    const captured_frame frame = record(move_turn_and_draw_the_car, false);
    swap_turn_and_move(false);
    ASSERT_EQ(frame.calls.size(), 3u);
    EXPECT_EQ(frame.calls[0].kind, call_kind::translate);
    EXPECT_EQ(frame.calls[1].kind, call_kind::rotate);
    EXPECT_EQ(frame.calls[2].kind, call_kind::draw_car);
    const mat4 car = multiply(translation({100, 0, 0}), rotation(90, {0, 0, -1}));
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(frame.car_modelview[i], car[i], 1e-5) << "element " << i;

    glLoadIdentity();
    swap_turn_and_move(true);
    glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
    const mat4 turned = gl_matrix(GL_MODELVIEW_MATRIX);
    swap_turn_and_move(false);
    const mat4 quarter = rotation(90, {0, 0, 1});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(turned[i], quarter[i], 1e-6) << "element " << i;
    glLoadIdentity();

    // The car drawn while swapping is the car drawn without, seen from above.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-5, 15, -7.5, 7.5, -50, 50);
    glMatrixMode(GL_MODELVIEW);
    const std::vector<fb_polygon> plain = feedback(car_recorded), swapped = feedback(car_recorded_swapped);
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(swapped.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(swapped[i].size(), plain[i].size());
        for (std::size_t k = 0; k < plain[i].size(); ++k) {
            EXPECT_EQ(swapped[i][k].x, plain[i][k].x);
            EXPECT_EQ(swapped[i][k].y, plain[i][k].y);
        }
    }
}
