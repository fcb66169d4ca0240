// Views that ride with the car: the camera stands in the car's frame, the
// car sits at its origin and the world is brought into that frame.
#include <GL/gl.h>

#include <cmath>

#include "core/state.h"
#include "render/scene.h"
#include "support/gl_window.h"
#include "support/views.h"

namespace {

// Compares frames of the car-bound views with camera matrices built by hand in the car's frame. A
// test sets the view, places the car and hands its matrix to expect_camera, which draws the frame
// and matches the car with the camera alone and the houses with the camera times the world's
// placement. That split lets a bump be checked separately for car and world. Counts of points in
// sight get lower bounds, because a match proves little when nothing is in view.
const double PI_D = 3.1415926;

class CarViews : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }

    struct in_sight {
        int car, houses;
    };

    // Checks car and houses of the current frame against a camera in the car
    // frame (after the outer turn, if any) and the world lifted by dz; returns
    // how many points of each were in sight.
    in_sight expect_camera(const mat4& camera, float dz)
    {
        const std::vector<fb_polygon> polygons = frame_polygons();
        // The angle comes from the global zoom, so a test that changes zoom must call
        // set_projection first, or GL would still draw with the old angle.
        const mat4 projection = perspective(zoom, 4.0 / 3.0, 1.0, 500.0);
        const int car = expect_drawn(polygons, projection, camera, car_points(), {car_wheel, car_body});
        const int houses =
            expect_drawn(polygons, projection,
                         multiply(camera, world_in_car_frame(car_x_pos, car_y_pos, dz, car_direction)),
                         house_points(), {house_wall, house_roof});
        return {car, houses};
    }
};

} // namespace

TEST_F(CarViews, DriversSeatLooksAheadAndBumpsLiftTheWorld)
{
    view = 3;
    height = 6;
    zoom = 75;
    set_projection();
    int houses = 0;
    for (float direction : {0.0f, 0.8f, 2.0f, 3.5f, 5.9f}) {
        for (float bump : {0.0f, 0.07f}) {
            SCOPED_TRACE(testing::Message() << "angle " << direction << ", bump " << bump);
            place_car(direction, bump);
            const in_sight seen = expect_camera(look_at({2, 0, 6}, {12, 0, 2}, {0, 0, 1}), bump);
            EXPECT_GE(seen.car, 2) << "the front wheels should be in sight";
            houses += seen.houses;
        }
    }
    EXPECT_GT(houses, 10) << "too few houses in sight to judge the world's placement";
}

TEST_F(CarViews, DriversSeatKeepsTheCarStillWhileTheWorldMoves)
{
    view = 3;
    // Picks out the car's corners by its three colours, which the scenery does not use, from a
    // frame drawn anew on each call.
    auto car_vertices = [] {
        std::vector<fb_vertex> out;
        for (const fb_polygon& polygon : frame_polygons())
            for (const fb_vertex& v : polygon)
                if (near_colour(v, car_body) || near_colour(v, car_wheel) || near_colour(v, car_axle))
                    out.push_back(v);
        return out;
    };
    place_car(0.3f, 0.0f);
    const std::vector<fb_vertex> first = car_vertices();
    const std::vector<fb_polygon> first_frame = frame_polygons();
    place_car(0.9f, 0.05f);
    const std::vector<fb_vertex> later = car_vertices();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), later.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_FLOAT_EQ(first[i].x, later[i].x);
        EXPECT_FLOAT_EQ(first[i].y, later[i].y);
    }
    // The last polygon drawn belongs to the scenery; it has moved.
    const std::vector<fb_polygon> later_frame = frame_polygons();
    ASSERT_FALSE(first_frame.empty());
    ASSERT_FALSE(later_frame.empty());
    const fb_vertex a = first_frame.back().front(), b = later_frame.back().front();
    EXPECT_GT(std::fabs(a.x - b.x) + std::fabs(a.y - b.y), 1.0);
}

TEST_F(CarViews, LookingAtAHouseKeepsHouseFourNearTheMiddleAllLap)
{
    view = 4;
    const mat4 projection = start_projection();
    for (int step = 0; step < 64; ++step) {
        const float direction = static_cast<float>(step * 2 * PI_D / 64);
        SCOPED_TRACE(testing::Message() << "angle " << direction);
        // Odd steps carry a bump, so the 64 steps of 5.625 degrees go round the lap both with and
        // without one.
        place_car(direction, step % 2 ? 0.05f : 0.0f);
        // The aim is the house's offset from the car in world directions, not turned into the
        // car's frame. The outer turn by the track angle makes up for that only roughly, hence the
        // tolerance below.
        const mat4 camera = multiply(rotation(direction * 180.0 / PI_D, {0, -1, 0}),
                                     look_at({2, 0, 5}, {40.0 - car_x_pos, 120.0 - car_y_pos, car_z_pos}, {0, 0, 1}));
        EXPECT_GT(expect_camera(camera, car_z_pos).houses, 0);
        // The house's middle stays within about a degree of the picture's
        // vertical centre line (a degree is some 6.4 pixels here).
        const vec3 house = to_window(projection,
                                     multiply(camera, world_in_car_frame(car_x_pos, car_y_pos, car_z_pos, direction)),
                                     {40, 120, 7.5}, 400, 300);
        // Here 200 / tan(25 degrees) is 428.9, over 4/3 it is 321.7, and one degree comes to about
        // 5.6 pixels, so the limit is about 6.7 pixels.
        const double pixels_per_degree = 200.0 / std::tan(25.0 * PI_D / 180) / (4.0 / 3.0) * (PI_D / 180);
        EXPECT_LT(std::fabs(house.x - 200), 1.2 * pixels_per_degree);
        // Depth strictly between 0 and 1 puts the house between the clip planes; a point behind
        // the eye could land on the same column.
        EXPECT_GT(house.z, 0.0);
        EXPECT_LT(house.z, 1.0);
    }
}

TEST_F(CarViews, LookingBackAndAlongsideAimNearTheCarAndIgnoreTheBumpForTheWorld)
{
    const struct {
        int view;
        vec3 eye;
        double aim_x;
    } cases[] = {{5, {25, 5, 5}, 0}, {6, {5, 15, 5}, 5}};
    int houses = 0;
    for (const auto& c : cases) {
        for (float bump : {0.0f, 0.09f}) {
            SCOPED_TRACE(testing::Message() << "view " << c.view << ", bump " << bump);
            view = c.view;
            place_car(1.3f, bump);
            // The aim follows the bump but the world does not: a bump of 0.09 moves the aim to z =
            // 3.09 while dz stays 0.
            const in_sight seen = expect_camera(look_at(c.eye, {c.aim_x, 0, bump + 3.0}, {0, 0, 1}), 0.0f);
            EXPECT_GE(seen.car, 2);
            houses += seen.houses;
        }
    }
    EXPECT_GT(houses, 4) << "too few houses in sight to judge the world's placement";
}

TEST_F(CarViews, CameraHeightRaisesTheCarAnchoredEyes)
{
    // Height becomes the eye's z in all three views. Setting view directly bypasses the key
    // handler, so view 3 keeps this height and zoom 50 instead of getting 6 and 75.
    height = 9;
    place_car(2.2f);
    int houses = 0;
    view = 3;
    houses += expect_camera(look_at({2, 0, 9}, {12, 0, 2}, {0, 0, 1}), 0.0f).houses;
    view = 5;
    houses += expect_camera(look_at({25, 5, 9}, {0, 0, 3}, {0, 0, 1}), 0.0f).houses;
    view = 6;
    houses += expect_camera(look_at({5, 15, 9}, {5, 0, 3}, {0, 0, 1}), 0.0f).houses;
    EXPECT_GT(houses, 0);
}
