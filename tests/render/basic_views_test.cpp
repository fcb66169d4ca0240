// The reduced camera routine: only the distant view places a camera; the
// other views are seen from the eye at the origin looking down -z.
#include <GL/gl.h>

#include <cmath>

#include "core/state.h"
#include "render/scene.h"
#include "support/gl_window.h"
#include "support/views.h"

namespace {

// Judges frames in two ways: by the polygons returned through GL feedback, matched with matrices
// the test builds itself, and by the pixels left in the back buffer. The view and the car's place
// are set first, because a frame is drawn from the program's globals. The test of the empty views
// asks for both answers, while the house view is matched against the turned car and world.
class BasicViews : public testing::Test {
protected:
    void SetUp() override { reset_state(); }
    void TearDown() override { reset_state(); }
};

// Reads the back buffer straight after drawing and gives up at the first colour byte outside 177
// to 180. Red, green and blue share one range, so the background must be grey.
bool only_background()
{
    draw_frame();
    static GLubyte pixels[400 * 300 * 3];
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    for (GLubyte c : pixels)
        if (c < 177 || c > 180) return false;
    return true;
}

} // namespace

TEST_F(BasicViews, DistantViewIsTheFullProgramsView)
{
    for (float direction : {0.0f, 1.0f, 4.0f}) {
        SCOPED_TRACE(direction);
        place_car(direction, 0.03f);
        const std::vector<fb_polygon> polygons = frame_polygons();
        const mat4 camera = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
        // The camera is the same for all three angles, so the houses must not move; only the car's
        // matrix depends on the angle.
        EXPECT_GT(expect_drawn(polygons, start_projection(), camera, house_points(), {house_wall, house_roof}), 40);
        EXPECT_GT(expect_drawn(polygons, start_projection(),
                               multiply(camera, car_pose(car_x_pos, car_y_pos, car_z_pos, car_direction)),
                               car_points(), {car_wheel, car_body}),
                  0);
    }
    EXPECT_FALSE(only_background());
}

TEST_F(BasicViews, ViewsWithoutACameraShowOnlyBackground)
{
    // Views 0 and 4 are left out: they do show scenery, and the other tests cover them.
    for (int v : {1, 2, 3, 5, 6, 7, 8}) {
        for (float direction : {0.0f, 1.5f, 3.1f, 4.7f}) {
            SCOPED_TRACE(testing::Message() << "view " << v << ", angle " << direction);
            view = v;
            place_car(direction, 0.05f);
            mouse_x = 0.4f;
            mouse_y = -0.7f;
            height = 12;
            EXPECT_TRUE(frame_polygons().empty());
            EXPECT_TRUE(only_background());
        }
    }
}

TEST_F(BasicViews, HouseViewTurnsPartsOfTheWorldInFrontOfTheEye)
{
    // The turn about -y by the track angle swings what lies above the eye in
    // front of it once the angle passes a quarter turn.
    view = 4;
    place_car(0.2f, 0.0f);
    EXPECT_TRUE(frame_polygons().empty());
    int drawn = 0;
    for (float direction : {2.0f, 3.1415926f, 4.0f}) {
        SCOPED_TRACE(direction);
        place_car(direction, 0.02f);
        const mat4 turn = rotation(direction * 180.0 / 3.1415926, {0, -1, 0});
        const std::vector<fb_polygon> polygons = frame_polygons();
        EXPECT_FALSE(polygons.empty());
        // Points are summed over the angles, since a single angle may have few or none in sight.
        drawn += expect_drawn(polygons, start_projection(), turn, car_points(), {car_wheel, car_body});
        drawn += expect_drawn(polygons, start_projection(),
                              multiply(turn, world_in_car_frame(car_x_pos, car_y_pos, car_z_pos, direction)),
                              house_points(), {house_wall, house_roof});
    }
    EXPECT_GT(drawn, 0);
}
