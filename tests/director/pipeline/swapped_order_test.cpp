// The car-anchored views with glRotatef and glTranslatef swapped, in the
// right half: the houses where the textbook's matrices in that order put
// them, and the panel's distance of the car's place from the car.
#include <GL/glut.h>

#include <cmath>
#include <cstdlib>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/panel/panel_text.h"
#include "director/state/state_text.h"
#include "director/pipeline/swapped_order.h"
#include "render/scene.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/exercises/exercise_mode.h"
#include "director/frame/derived.h"
#include "director/overview/overview.h"

namespace {

// The swapped picture's polygons, at half size in the top left of the right
// half (from 400, 150 to 600, 300), moved and scaled to the view's window
// coordinates.
std::vector<fb_polygon> right_half()
{
    std::vector<fb_polygon> polygons;
    for (const fb_item& item : feedback_items(draw_swapped_order)) {
        if (item.token != GL_POLYGON_TOKEN) continue;
        fb_polygon p = item.vertices;
        for (fb_vertex& v : p) {
            v.x = (v.x - 400) * 2;
            v.y = (v.y - 150) * 2;
        }
        polygons.push_back(p);
    }
    return polygons;
}

double panel_distance()
{
    for (const std::string& line : texts(derived.text)) {
        const std::size_t at = line.find("car's place on the road is drawn ");
        if (at != std::string::npos) return std::strtod(line.c_str() + at + 33, nullptr);
    }
    ADD_FAILURE() << "no line of the distance";
    return 0;
}

} // namespace

TEST_F(Pipeline, SwappedTurnAndMoveDrawTheHousesWhereThatOrderPutsThem)
{
    view = 3;
    director_keyboard('u', 0, 0);
    int checked = 0;
    // The car on a bump, too: the place on the road is the car's, lifted.
    const struct {
        float angle, bump;
    } cars[] = {{0.5f, 0}, {1.0f, 0}, {2.0f, 0}, {3.0f, 0}, {4.0f, 0}, {5.0f, 0}, {0.0f, 0.6f}, {2.0f, 0.6f}};
    for (const auto& car : cars) {
        SCOPED_TRACE(testing::Message() << car.angle << ", bump " << car.bump);
        place_car(car.angle, car.bump);
        ASSERT_TRUE(swapped_order_shown());
        draw_director_frame();
        const mat4 seat = look_at({2, 0, 5}, {12, 0, 2}, {0, 0, 1});
        const mat4 turn = rotation(car_direction * 180.0 / std::acos(-1.0), {0, 0, 1});
        const mat4 move = translation({-car_x_pos, -car_y_pos, car_z_pos});
        const mat4 swapped = multiply(seat, multiply(move, turn));
        checked += expect_drawn(right_half(), perspective(50, 4.0 / 3, 1, 500), swapped, house_points(),
                                {house_wall, house_roof}, 0.1);
        const vec3 place = transform(multiply(move, turn), {car_x_pos, car_y_pos, car_z_pos});
        EXPECT_NEAR(panel_distance(), std::sqrt(place.x * place.x + place.y * place.y + place.z * place.z), 0.05);
    }
    EXPECT_GE(checked, 3);
    EXPECT_EQ(write_state().find("&swapped") != std::string::npos, true);

    // The world-anchored views have no such pair, nor has your camera.
    for (bool yours : {false, true})
        for (int v = 0; v <= 8; ++v) {
            SCOPED_TRACE(testing::Message() << "view " << v << (yours ? ", your camera" : ""));
            view = v;
            model.yours.on = yours;
            EXPECT_EQ(swapped_order_shown(), !yours && v >= 3 && v <= 6);
        }
}

TEST_F(Pipeline, SwappedFieldComesBackAsWritten)
{
    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("view=5&swapped", s, error));
    apply_state_and_exercise(s);
    EXPECT_TRUE(swapped_order_shown());
    EXPECT_EQ(write_state(), "view=5&swapped");
}

// The swapped picture takes the right half alone: the view on the left is
// the window's as it was without it.
TEST_F(Pipeline, SwappedPictureLeavesTheViewAsItWas)
{
    view = 4;
    place_car(1.0f);
    const std::vector<unsigned char> before = view_pixels();
    output_of([] { director_keyboard('u', 0, 0); });
    ASSERT_TRUE(swapped_order_shown());
    EXPECT_TRUE(view_pixels() == before);
}

// Elsewhere than views 3 to 6 the key is refused and sets nothing: no
// switch waits for the next change of view.
TEST_F(Pipeline, SwapKeyIsRefusedWhereNoTurnAndMoveAre)
{
    const std::string refused = "Turn and move are swapped in views 3 to 6 (F4 to F7) alone, whose routine turns and "
                                "moves the world about the car: nothing changed.\n";
    for (bool yours : {false, true})
        for (int v = 0; v <= 8; ++v) {
            SCOPED_TRACE(testing::Message() << "view " << v << (yours ? ", your camera" : ""));
            SetUp();
            view = v;
            model.yours.on = yours;
            const bool applies = !yours && v >= 3 && v <= 6;
            EXPECT_EQ(output_of([] { director_keyboard('u', 0, 0); }) == refused, !applies);
            EXPECT_EQ(model.swapped_order, applies);
            model.yours.on = false;
            view = 4;
            EXPECT_EQ(swapped_order_shown(), applies) << "on coming to view 4";
        }
}

// Beside the view the overview stays, with the eye as the swapped order
// places it: where the textbook's matrices in that order put it, in the
// world, dashed along its line of sight; and its picture keeps the view's
// shape at half its size.
TEST_F(Pipeline, OverviewShowsTheSwappedOrdersEye)
{
    view = 3;
    place_car(1.0f);
    output_of([] { director_keyboard('u', 0, 0); });
    ASSERT_TRUE(overview_shown());
    const mat4 seat = look_at({2, 0, 5}, {12, 0, 2}, {0, 0, 1});
    const mat4 turn = rotation(car_direction * 180.0 / std::acos(-1.0), {0, 0, 1});
    const mat4 move = translation({-car_x_pos, -car_y_pos, car_z_pos});
    const mat4 to_world = rigid_inverse(multiply(seat, multiply(move, turn)));
    const vec3 eye = transform(to_world, {0, 0, 0}), ahead = transform(to_world, {0, 0, -10});
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    const float brown[3] = {0.55f, 0.3f, 0.0f};
    EXPECT_TRUE(ray_drawn(items, in_overview(o, eye), in_overview(o, ahead), brown));
    update_derived();
    bool named = false;
    for (const legend_entry& e : derived.legend) named = named || std::string(e.label) == "eye, turn and move swapped";
    EXPECT_TRUE(named);
    const inset_box b = swapped_inset();
    EXPECT_EQ(b.x, 400);
    EXPECT_EQ(b.width * 300, b.height * 400);
    EXPECT_EQ(b.y + b.height, 300);
}
