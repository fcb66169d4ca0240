// Views whose camera stands in world coordinates: where each one puts the
// houses and the car in the window, and what the distant view looks like.
#include <GL/gl.h>

#include <cmath>

#include "core/state.h"
#include "render/scene.h"
#include "support/gl_window.h"
#include "support/views.h"

namespace {

// The fixture resets the shared globals on both sides of a test, since the tests steer the program
// by writing view, height and the mouse position directly. Tests that leave view alone rely on the
// distant view being in force after a reset.
class WorldViews : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }

    // Checks the houses and the car of the current frame against a camera.
    void expect_camera(vec3 eye, vec3 centre, vec3 up = {0, 0, 1})
    {
        // The frame is captured first, from whatever the globals hold at the call, so a test has
        // to set view, height, pointer and car before calling this.
        const std::vector<fb_polygon> polygons = frame_polygons();
        const mat4 camera = look_at(eye, centre, up);
        // House points are already in world coordinates, so the camera alone serves as their
        // modelview matrix.
        const int houses = expect_drawn(polygons, start_projection(), camera, house_points(),
                                        {house_wall, house_roof});
        // Car points are in the car's own frame. The product applies car_pose first and the camera
        // second; swapping the factors would move the car in eye space.
        const int car = expect_drawn(polygons, start_projection(),
                                     multiply(camera, car_pose(car_x_pos, car_y_pos, car_z_pos, car_direction)),
                                     car_points(), {car_wheel, car_body});
        // A camera that sees almost nothing would leave almost nothing to compare and would pass
        // unnoticed, so more than four points must have been in sight.
        EXPECT_GT(houses + car, 4) << "too few points in sight to judge the camera";
    }
};

} // namespace

TEST_F(WorldViews, DistantViewLooksAtTheCentreFromTwentyTimesTheHeight)
{
    // The car's angle changes along with the height, yet the expected camera depends on the height
    // alone: this view must not follow the car.
    const struct {
        float height;
        float direction;
    } cases[] = {{5, 0.0f}, {6, 1.0f}, {2, 2.5f}, {9, 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", angle " << c.direction);
        height = c.height;
        place_car(c.direction, 0.05f);
        // Height 5 puts the eye at z = 100, height 2 at z = 40 and height 9 at z = 180.
        expect_camera({250, 0, 20.0 * c.height}, {0, 0, 0});
    }
}

TEST_F(WorldViews, StartFrameShowsTheCarAtItsStartPose)
{
    // Before the first tick the car stands at (100, 0, 0), heading +x.
    expect_camera({250, 0, 100}, {0, 0, 0});
}

TEST_F(WorldViews, PanningCamerasFollowTheCarFromInsideAndOutside)
{
    // The track has radius 100, so an eye at x = 85 stands inside it and one at x = 115 outside.
    // The angles lie on both sides of 0, with 5.5 and 5.8 just short of a full turn.
    const struct {
        int view;
        double eye_x;
        float direction;
        float height;
    } cases[] = {{1, 85, 0.0f, 5}, {1, 85, 0.7f, 8}, {1, 85, 5.5f, 5}, {2, 115, 0.0f, 5}, {2, 115, 0.6f, 3},
                 {2, 115, 5.8f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << ", angle " << c.direction);
        view = c.view;
        height = c.height;
        place_car(c.direction);
        // These eyes stand at the height itself, not twenty times it. The aim point has z = 0
        // rather than car_z_pos, so a bump must not shake the camera.
        expect_camera({c.eye_x, 0, c.height}, {car_x_pos, car_y_pos, 0});
    }
}

TEST_F(WorldViews, BalloonAimsAtTheGroundPointThePointerSteers)
{
    view = 7;
    const struct {
        float mx, my;
    } pointers[] = {{-1, -1}, {0, 0}, {0.3f, 0.5f}, {-0.2f, 0.7f}, {-0.4f, 0.8f}};
    for (const auto& m : pointers) {
        SCOPED_TRACE(testing::Message() << "pointer " << m.mx << ", " << m.my);
        mouse_x = m.mx;
        mouse_y = m.my;
        // Pointer coordinates are scaled by 200 to give a ground point: (0.3, 0.5) aims at (60,
        // 100, 0), and the corner (-1, -1) at (-200, -200, 0).
        expect_camera({150, 75, 250}, {200.0 * m.mx, 200.0 * m.my, 0});
    }
}

TEST_F(WorldViews, HelicopterFliesOverThePointerLookingAtTheCentre)
{
    view = 8;
    // The pointer (0, 0) is left out because it puts the eye straight above the centre, where the
    // default up vector of expect_camera fails.
    const struct {
        float mx, my;
    } pointers[] = {{0.25f, -0.5f}, {-1, -1}, {0.9f, 0.1f}, {0, 0.6f}};
    for (const auto& m : pointers) {
        SCOPED_TRACE(testing::Message() << "pointer " << m.mx << ", " << m.my);
        mouse_x = m.mx;
        mouse_y = m.my;
        // Here the same scale of 200 moves the eye instead of the target: (0.25, -0.5) gives an
        // eye at (50, -100, 200).
        expect_camera({200.0 * m.mx, 200.0 * m.my, 200}, {0, 0, 0});
    }
}

TEST_F(WorldViews, HelicopterStraightAboveTheCentreHasMinusXUp)
{
    view = 8;
    // Looking straight down, (0, 0, 1) cannot be the up vector; the frame
    // uses -x, which is the limit as the pointer comes from the +x side.
    expect_camera({0, 0, 200}, {0, 0, 0}, {-1, 0, 0});
    const std::vector<fb_polygon> above = frame_polygons();
    // This shifts the eye by 0.0002 units, too little to move a corner visibly. If the two cases
    // chose different up vectors, the picture would turn between these frames and the corners
    // would jump.
    mouse_x = 1e-6f;
    const std::vector<fb_polygon> beside = frame_polygons();
    // Both sizes are asserted before indexing, as the loops use the same i and k in the two
    // frames.
    ASSERT_EQ(above.size(), beside.size());
    for (std::size_t i = 0; i < above.size(); ++i) {
        ASSERT_EQ(above[i].size(), beside[i].size());
        for (std::size_t k = 0; k < above[i].size(); ++k) {
            EXPECT_NEAR(above[i][k].x, beside[i][k].x, 0.1);
            EXPECT_NEAR(above[i][k].y, beside[i][k].y, 0.1);
        }
    }
}

TEST_F(WorldViews, BalloonLookingStraightDownStillDrawsTheScene)
{
    // The balloon at (150, 75, 250) aims straight down when the pointer maps
    // to (0.75, 0.375), as at pixel (350, 275) of a 400 x 400 window.
    view = 7;
    mouse_x = 0.75f;
    mouse_y = 0.375f;
    // The view direction is (0, 0, -1), so its cross product with the default up vector is zero
    // and look_at would divide by zero. The expected up vector is therefore given as -x.
    expect_camera({150, 75, 250}, {150, 75, 0}, {-1, 0, 0});
}

TEST_F(WorldViews, ViewNumbersOutsideTheTableDrawNothing)
{
    // The helicopter is view 8, so 9 is the first number past the end and -1 the last one before
    // the start.
    for (int v : {-1, 9, 100}) {
        view = v;
        EXPECT_TRUE(frame_polygons().empty()) << "view " << v;
    }
}

TEST_F(WorldViews, DistantViewShowsEachSurfaceInItsColour)
{
    place_car(3.1415926f / 2); // a quarter lap: at (100, 0), wheels facing the camera
    draw_frame();
    const mat4 camera = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
    // The pose is read from the globals after place_car, so the wheel and body probes move with
    // the car. Their points are in the car's frame, the others in the world.
    const mat4 car = multiply(camera, car_pose(car_x_pos, car_y_pos, car_z_pos, car_direction));
    const float grey[3] = {0.7f, 0.7f, 0.7f};
    const struct {
        const char* what;
        const mat4* frame;
        vec3 point;
        const float* colour;
    } probes[] = {
        {"grass at the centre", &camera, {0, 0, 0}, grass},
        {"road behind the centre", &camera, {-100, 0, 0}, road},
        {"road on the left", &camera, {0, -100, 0}, road},
        {"roof slope of house 2", &camera, {5, 70, 12.5}, house_roof},
        {"east wall of house 6", &camera, {20, -60, 5}, house_wall},
        {"near rear wheel", &car, {3, 3, 2}, car_wheel},
        {"top of the body", &car, {4.13, 0, 4.2}, car_body},
    };
    for (const auto& probe : probes) {
        const vec3 at = to_window(start_projection(), *probe.frame, probe.point, 400, 300);
        // The cast drops the fraction, which picks the pixel that contains the projected point.
        const rgb seen = pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(near_colour(seen, probe.colour))
            << probe.what << " at (" << at.x << ", " << at.y << ") is " << seen.r << " " << seen.g << " " << seen.b;
    }
    // The window is 400 x 300 pixels, so the last column is 399 and the last row 299.
    for (auto corner : {std::make_pair(0, 0), std::make_pair(399, 0), std::make_pair(0, 299), std::make_pair(399, 299)})
        EXPECT_TRUE(near_colour(pixel(corner.first, corner.second), grey));
}
