// Every call the camera routines make, as the seam sees it, with its
// arguments read back at full precision: the numbers GL was handed, worked
// out here from the documented cameras in the precision the programs use
// (single for the car's pose, the turn and the height, double where the
// routine's own constants take a float into double arithmetic).
#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/state.h"
#include "director/capture/capture.h"
#include "director/director_fixture.h"

namespace {

struct expected_call {
    call_kind kind;
    std::vector<double> args;
};

const char* name_of(call_kind kind)
{
    switch (kind) {
    case call_kind::rotate: return "glRotatef";
    case call_kind::translate: return "glTranslatef";
    case call_kind::look_at: return "gluLookAt";
    case call_kind::draw_car: return "draw_car";
    case call_kind::draw_scenery: return "draw_scenery";
    case call_kind::scale: return "glScalef";
    case call_kind::push: return "glPushMatrix";
    case call_kind::pop: return "glPopMatrix";
    case call_kind::load_identity: return "glLoadIdentity";
    }
    return "?";
}

void expect_calls(const captured_frame& frame, const std::vector<expected_call>& expected)
{
    ASSERT_EQ(frame.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "call " << i << ", " << name_of(expected[i].kind));
        EXPECT_EQ(frame.calls[i].kind, expected[i].kind);
        for (std::size_t k = 0; k < expected[i].args.size(); ++k)
            EXPECT_EQ(frame.calls[i].args[k], expected[i].args[k]) << "argument " << k;
    }
}

} // namespace

TEST_F(Seam, EveryCameraCallCarriesItsArgumentsAtFullPrecision)
{
    // A pose away from every round number: the car part way round, bumped,
    // the camera raised, the pointer off centre.
    const float angle = 2.0f, bump = 0.07f, h = 7.0f, mx = 0.3f, my = -0.6f;
    car_direction = angle;
    place_car_on_road();
    car_z_pos = bump;
    height = h;
    mouse_x = mx;
    mouse_y = my;
    const float x = car_x_pos, y = car_y_pos;
    ASSERT_EQ(x, static_cast<float>(100.0 * std::sin(2.0)));
    ASSERT_EQ(y, static_cast<float>(100.0 * std::cos(2.0)));

    // The track angle in degrees, as a float product with the float 180 / pi.
    const double degrees = angle * (180.0f / 3.1415926f);
    using k = call_kind;
    // The two drawing orders: the world where the camera left it and then
    // the car at its pose; or the car, then the world in its frame, lifted.
    const std::vector<expected_call> world = {
        {k::draw_scenery, {}}, {k::translate, {x, y, bump}}, {k::rotate, {degrees, 0, 0, -1}}, {k::draw_car, {}}};
    auto car_anchored = [&](float dz) {
        return std::vector<expected_call>{
            {k::draw_car, {}}, {k::rotate, {degrees, 0, 0, 1}}, {k::translate, {-x, -y, dz}}, {k::draw_scenery, {}}};
    };
    auto then = [](std::vector<expected_call> first, const std::vector<expected_call>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    // gluLookAt with +z up.
    auto look = [](double ex, double ey, double ez, double cx, double cy, double cz) {
        return expected_call{k::look_at, {ex, ey, ez, cx, cy, cz, 0, 0, 1}};
    };
    const expected_call house_turn{k::rotate, {degrees, 0, -1, 0}};
    const struct {
        bool reduced;
        int view;
        std::vector<expected_call> calls;
    } cases[] = {
        {false, 0, then({look(250, 0, 20.0 * h, 0, 0, 0)}, world)},
        {false, 1, then({look(85, 0, h, x, y, 0)}, world)},
        {false, 2, then({look(115, 0, h, x, y, 0)}, world)},
        {false, 3, then({look(2, 0, h, 12, 0, 2)}, car_anchored(bump))},
        {false, 4, then({house_turn, look(2, 0, h, 40.0 - x, 120.0 - y, bump)}, car_anchored(bump))},
        {false, 5, then({look(25, 5, h, 0, 0, bump + 3.0)}, car_anchored(0))},
        {false, 6, then({look(5, 15, h, 5, 0, bump + 3.0)}, car_anchored(0))},
        {false, 7, then({look(150, 75, 250, 200.0 * mx, 200.0 * my, 0)}, world)},
        {false, 8, then({look(200.0 * mx, 200.0 * my, 200, 0, 0, 0)}, world)},
        {true, 0, then({look(250, 0, 20.0 * h, 0, 0, 0)}, world)},
        {true, 1, world},
        {true, 2, world},
        {true, 3, car_anchored(bump)},
        {true, 4, then({house_turn}, car_anchored(bump))},
        {true, 5, car_anchored(0)},
        {true, 6, car_anchored(0)},
        {true, 7, world},
        {true, 8, world},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.reduced ? "reduced" : "full") << " routine, view " << c.view);
        model.reduced_routine = c.reduced;
        view = c.view;
        const captured_frame frame = capture_view(false);
        expect_calls(frame, c.calls);
        // And the program's projection: its zoom, the view's aspect as a
        // float quotient, near 1 and far 500.
        ASSERT_TRUE(frame.perspective_set);
        EXPECT_EQ(frame.perspective[0], 50.0);
        EXPECT_EQ(frame.perspective[1], static_cast<double>(400.0f / 300.0f));
        EXPECT_EQ(frame.perspective[2], 1.0);
        EXPECT_EQ(frame.perspective[3], 500.0);
    }
}

// Straight above the centre the helicopter's line of sight is vertical, and
// the up argument is -x.
TEST_F(Seam, TheHelicopterStraightAboveTheCentreLooksWithMinusXUp)
{
    view = 8;
    mouse_x = 0.0f;
    mouse_y = 0.0f;
    const captured_frame frame = capture_view(false);
    ASSERT_FALSE(frame.calls.empty());
    const camera_call& look = frame.calls.front();
    ASSERT_EQ(look.kind, call_kind::look_at);
    const double expected[9] = {0, 0, 200, 0, 0, 0, -1, 0, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(look.args[i], expected[i]) << "argument " << i;
}
