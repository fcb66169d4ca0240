// The camera in the world as the seam's matrices give it: whether a turn
// came before gluLookAt, the region the overview keeps in sight, and when
// gluLookAt's up argument is drawn.
#include <cmath>

#include "director/director_fixture.h"
#include "director/seam/world_camera.h"

namespace {

const mat4 PROGRAM_PERSPECTIVE = perspective(50, 4.0 / 3.0, 1, 500);

// A frame whose scenery was drawn from a camera at `eye` looking down -z.
captured_frame frame_from(vector3 eye, const mat4& projection = PROGRAM_PERSPECTIVE)
{
    captured_frame f;
    f.scenery_drawn = true;
    f.scenery_modelview = translation({-eye.x, -eye.y, -eye.z});
    f.projection = projection;
    return f;
}

} // namespace

// GL hands its matrices back in single precision: a modelview a few units in
// the last place of a float away from the identity (5e-7) is no turn before
// gluLookAt; two millionths is one.
TEST_F(Seam, ATurnBeforeGluLookAtIsToldFromSinglePrecisionNoise)
{
    const double tiny_turn = std::sin(0.01 * PI_D / 180.0);
    const struct {
        const char* name;
        int element;
        double change;
        bool turned;
    } cases[] = {
        {"the identity", 0, 0.0, false},
        {"moved by 5e-7", 12, 5e-7, false},
        {"scaled by 1 - 5e-7", 0, -5e-7, false},
        {"moved by 2e-6", 12, 2e-6, true},
        {"sheared by 2e-6", 1, 2e-6, true},
        {"turned by a hundredth of a degree", 4, tiny_turn, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        captured_frame f = frame_from({0, 0, 0});
        camera_call look{call_kind::look_at, {0, 0, 0, 0, 0, -1, 0, 1, 0}, identity(), identity()};
        look.before[c.element] += c.change;
        f.calls.push_back(look);
        const world_camera w = camera_in_world(f);
        EXPECT_TRUE(w.looked);
        EXPECT_EQ(w.turned, c.turned);
    }
}

// The scene's sphere (centre (0, 25, 0), radius 145) is kept while the eye's
// ball of 25 lies inside it, up to touching it; past that it grows to the
// smallest sphere holding both, which touches each from inside.
TEST_F(Seam, TheOverviewsRegionGrowsJustEnoughToHoldTheEye)
{
    const vector3 scene{0, 25, 0};
    const struct {
        const char* name;
        vector3 eye;
    } kept[] = {{"at the centre", {0, 25, 0}}, {"its ball touching the sphere", {120, 25, 0}}};
    for (const auto& c : kept) {
        SCOPED_TRACE(c.name);
        const region r = overview_region(frame_from(c.eye));
        EXPECT_EQ(r.radius, 145.0);
        EXPECT_EQ(r.centre.x, 0.0);
        EXPECT_EQ(r.centre.y, 25.0);
        EXPECT_EQ(r.centre.z, 0.0);
    }
    // One unit further: the ball reaches to 146, the sphere of radius 145.5
    // from x = -145 to 146 holds both.
    const region just_past = overview_region(frame_from({121, 25, 0}));
    EXPECT_DOUBLE_EQ(just_past.radius, 145.5);
    EXPECT_DOUBLE_EQ(just_past.centre.x, 0.5);
    EXPECT_DOUBLE_EQ(just_past.centre.y, 25.0);
    EXPECT_DOUBLE_EQ(just_past.centre.z, 0.0);

    const vector3 far_eyes[] = {{250, 0, 100}, {0, 25, -1000}, {-300, 400, 250}};
    for (const vector3& eye : far_eyes) {
        SCOPED_TRACE(testing::Message() << eye.x << ", " << eye.y << ", " << eye.z);
        const region r = overview_region(frame_from(eye));
        const double reach = distance(eye, scene) + 25.0;
        EXPECT_NEAR(r.radius, (145.0 + reach) / 2.0, 1e-9);
        EXPECT_NEAR(distance(r.centre, scene) + 145.0, r.radius, 1e-9) << "the scene's sphere touches it";
        EXPECT_NEAR(distance(r.centre, eye) + 25.0, r.radius, 1e-9) << "the eye's ball touches it";
    }

    // An orthographic volume starts at its near window, whose corners are
    // held as well as the eye.
    const captured_frame flat = frame_from({0, 25, 0}, ortho(-200, 200, -150, 150, 1, 500));
    const region r = overview_region(flat);
    EXPECT_GT(r.radius, 145.0);
    const world_camera w = camera_in_world(flat);
    for (const vector3& corner : w.near_corners)
        EXPECT_LE(distance(r.centre, corner) + 25.0, r.radius + 1e-9);
}

// The up argument is drawn once it is a degree or so off the up axis GL used.
TEST_F(Seam, TheUpArgumentIsShownPastADegreeFromTheUpAxis)
{
    const struct {
        double degrees;
        bool looked, shown;
    } cases[] = {{0, true, false},  {0.99, true, false}, {1.01, true, true},
                 {90, true, true},  {180, true, true},   {90, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees" << (c.looked ? "" : ", no gluLookAt"));
        world_camera w{};
        w.looked = c.looked;
        w.up = {0, 0, 1};
        const double a = c.degrees * PI_D / 180.0;
        w.up_argument = {std::sin(a), 0, std::cos(a)};
        EXPECT_EQ(shows_up_argument(w), c.shown);
    }
}
