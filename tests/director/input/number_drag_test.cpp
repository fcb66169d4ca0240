// A drag on a number of your camera's code while the projection changes:
// the drag ends, and no index reaches past the arguments of the camera it
// indexes (the sanitizer build runs these too).
#include <GL/glut.h>

#include <cmath>
#include <cstring>
#include <string>

#include "director/director_fixture.h"
#include "director/camera/your_camera.h"
#include "director/model/camera_edits.h"

namespace {

const char* const LOOK = "camera=250,0,100,0,0,0,0,0,1&";

// The middle of the box of a number of the code as the last frame drew it.
bool box_of(int argument, int& x, int& y)
{
    for (const number_box& b : derived.numbers) {
        if (b.argument != argument) continue;
        x = (b.x0 + b.x1) / 2;
        y = (b.y0 + b.y1) / 2;
        return true;
    }
    return false;
}

bool same_bits(const camera_setup& a, const camera_setup& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void key(unsigned char k)
{
    output_of([&] { director_keyboard(k, 0, 0); });
}

} // namespace

// The press on `far`, then t (once or more) while it is held, then the
// pointer moved by several steps: the drag has ended, whatever projection
// came, and the camera stays as t left it; so after t comes round again.
TEST_F(Director, AProjectionChangedDuringADragEndsIt)
{
    const struct {
        const char* projection;
        int switches; // presses of t while the button is held
    } cases[] = {{"ortho=-200,200,-150,150,1,500", 1},   // to gluPerspective: 12 arguments, far was the 15th
                 {"frustum=-0.5,0.5,-0.4,0.4,1,500", 1}, // to glOrtho: far is the 15th there too
                 {"frustum=-0.5,0.5,-0.4,0.4,1,500", 2}, // through glOrtho to gluPerspective
                 {"ortho=-200,200,-150,150,1,500", 3}};  // round to glOrtho again
    for (const auto& c : cases) {
        SetUp();
        ASSERT_TRUE(apply_text(std::string(LOOK) + c.projection));
        draw_director_frame();
        int x = 0, y = 0;
        ASSERT_TRUE(box_of(14, x, y)) << c.projection;
        director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        ASSERT_EQ(model.yours.selected, 14);
        director_drag(x + 8, y); // two steps: the drag is on
        EXPECT_EQ(model.yours.camera.far_plane, 520) << c.projection;
        for (int i = 0; i < c.switches; ++i) key('t');
        const camera_setup switched = model.yours.camera;
        for (int dx : {20, 40, -60, 400}) director_drag(x + dx, y);
        director_button(GLUT_LEFT_BUTTON, GLUT_UP, x + 400, y);
        EXPECT_TRUE(same_bits(model.yours.camera, switched)) << c.projection << " " << c.switches;
    }
}

// A press on a number where the last frame drew it, after t and before the
// next frame, on an argument the new projection lacks: no drag.
TEST_F(Director, APressOnANumberTheProjectionNoLongerHasStartsNoDrag)
{
    ASSERT_TRUE(apply_text(std::string(LOOK) + "ortho=-200,200,-150,150,1,500"));
    draw_director_frame();
    int x = 0, y = 0;
    ASSERT_TRUE(box_of(14, x, y));
    key('t'); // gluPerspective: arguments 0 to 11
    const camera_setup switched = model.yours.camera;
    EXPECT_FALSE(start_number_drag(x, y, false));
    director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    director_drag(x + 40, y);
    director_button(GLUT_LEFT_BUTTON, GLUT_UP, x + 40, y);
    EXPECT_TRUE(same_bits(model.yours.camera, switched));
    EXPECT_EQ(model.overview.azimuth, START_AZIMUTH);
    // The last argument the projection has is still dragged.
    draw_director_frame();
    ASSERT_TRUE(box_of(11, x, y));
    EXPECT_TRUE(start_number_drag(x, y, false));
    director_drag(x + 4, y);
    EXPECT_EQ(model.yours.camera.far_plane, 510);
}

// Each routine that indexes a camera's arguments checks the index against
// that camera: the last argument of each projection is one, the next and
// -1 are none.
TEST_F(Director, AnIndexPastTheCamerasArgumentsNamesNone)
{
    camera_setup c = start_camera();
    c.left = -2;
    c.right = 2;
    c.bottom = -1.5;
    c.top = 1.5;
    const struct {
        projection_kind kind;
        int count;
        double last;
    } cases[] = {{projection_kind::perspective, 12, 500}, {projection_kind::frustum, 15, 500},
                 {projection_kind::ortho, 15, 500}};
    for (const auto& k : cases) {
        c.kind = k.kind;
        EXPECT_EQ(argument_count(c), k.count);
        EXPECT_STREQ(argument_name(c, k.count - 1), "far");
        EXPECT_EQ(argument(c, k.count - 1), k.last);
        EXPECT_EQ(argument_step(c, k.count - 1), 10);
        for (const int past : {k.count, k.count + 3, -1}) {
            EXPECT_STREQ(argument_name(c, past), "") << past;
            EXPECT_TRUE(std::isnan(argument(c, past))) << past;
            EXPECT_EQ(argument_step(c, past), 0) << past;
            EXPECT_TRUE(std::isnan(stepped_argument(c, past, 1))) << past;
        }
        set_your_camera(c);
        set_argument(k.count, 7);
        EXPECT_TRUE(same_bits(model.yours.camera, c));
    }
}
