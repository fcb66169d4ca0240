// The overview: the view's camera drawn where the documented camera puts it
// (eye, axes, line of sight, the volume's edges), the car where the camera's
// frame put it, the framing that keeps scene and eye in sight, and the
// overview's own projection.
#include <GL/glut.h>

#include <cmath>

#include "core/state.h"
#include "director/director_fixture.h"
#include "render/scene.h"
#include "director/app/window.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/overview/overview.h"

namespace {

const float BLACK[3] = {0, 0, 0};
const float ORANGE[3] = {0.9f, 0.45f, 0.0f};
const float RED[3] = {0.9f, 0.1f, 0.1f};
const float BLUE[3] = {0.0f, 0.3f, 1.0f};
const float TEAL[3] = {0.0f, 0.65f, 0.75f};
const float MAGENTA[3] = {0.75f, 0.0f, 0.75f};
const double RING = 7; // pixels: the eye's hollow ring

vec3 plus(vec3 a, vec3 d, double t = 1)
{
    return {a.x + d.x * t, a.y + d.y * t, a.z + d.z * t};
}

// The overview shows the eye as a hollow ring, and from it the volume's four
// edges, the line of sight and the right, up and back axes, each along the
// documented camera's own direction.
void expect_camera_drawn(const documented_camera& c)
{
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    const vec3 eye_world = eye_point(c, 0, 0, 0);
    const vec3 eye = in_overview(o, eye_world);
    ASSERT_TRUE(inside_overview(eye)) << "eye out of the overview";
    EXPECT_GE(line_ends_at_radius(items, eye, RING, BLACK), 16) << "ring round the eye at (" << eye.x << ", "
                                                                << eye.y << ")";
    for (const fb_item& item : items) {
        if (item.token != GL_POINT_TOKEN && item.token != GL_POLYGON_TOKEN) continue;
        for (const fb_vertex& v : item.vertices) {
            EXPECT_FALSE(near_colour(v, BLACK) && std::hypot(v.x - eye.x, v.y - eye.y) < RING - 1)
                << "the eye marker is filled";
        }
    }

    const double t = std::tan(c.fovy * std::acos(-1.0) / 360.0);
    const double corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corner) {
        const vec3 d = eye_direction(c, k[0] * t * c.aspect, k[1] * t, -1);
        // An edge that meets the ground near the eye may be short.
        EXPECT_TRUE(ray_drawn(items, eye, in_overview(o, plus(eye_world, d)), ORANGE, 1.5))
            << "edge through corner (" << k[0] << ", " << k[1] << ")";
    }
    const struct {
        vec3 direction;
        const float* colour;
        const char* what;
    } rays[] = {{eye_direction(c, 0, 0, -1), BLACK, "line of sight"},
                {eye_direction(c, 1, 0, 0), RED, "right axis"},
                {eye_direction(c, 0, 1, 0), BLUE, "up axis"},
                {eye_direction(c, 0, 0, 1), TEAL, "back axis"}};
    for (const auto& r : rays)
        EXPECT_TRUE(ray_drawn(items, eye, in_overview(o, plus(eye_world, r.direction)), r.colour)) << r.what;
}

} // namespace

TEST_F(Overview, OverviewDrawsTheDistantCamera)
{
    place_car(1.0f);
    expect_camera_drawn(world_camera_of({250, 0, 100}, {0, 0, 0}));
    height = 7.0f;
    expect_camera_drawn(world_camera_of({250, 0, 140}, {0, 0, 0}));
}

TEST_F(Overview, OverviewDrawsTheDriversCameraInTheCarsFrame)
{
    keys(GLUT_KEY_F4, 0, 0); // view 3, height 6, 75 degrees
    place_car(2.0f, 0.05f);
    documented_camera c = world_camera_of({2, 0, 6}, {12, 0, 2}, 75);
    c.to_world = multiply(car_to_world(car_z_pos), c.to_world);
    expect_camera_drawn(c);
}

TEST_F(Overview, OverviewDrawsTheHouseViewWithItsTurnAndWhereItLookedBeforeIt)
{
    view = 4;
    place_car(1.0f);
    const vec3 centre_in_car{40.0 - car_x_pos, 120.0 - car_y_pos, 0};
    documented_camera c = world_camera_of({2, 0, 5}, centre_in_car, 50);
    // The turn comes after the look-at, in eye space; undoing it comes first
    // on the way back to the world.
    const double turn = static_cast<double>(car_direction * RAD_TO_DEG);
    const mat4 looked = multiply(car_to_world(car_z_pos), c.to_world);
    c.to_world = multiply(looked, rotation(-turn, {0, -1, 0}));
    expect_camera_drawn(c);

    // gluLookAt's centre is marked, and the line of sight before the turn
    // runs dashed from the eye towards it.
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    const vec3 centre = in_overview(o, transform(car_to_world(car_z_pos), centre_in_car));
    const vec3 eye = in_overview(o, eye_point(c, 0, 0, 0));
    EXPECT_TRUE(ray_drawn(items, eye, centre, BLACK, 2)) << "line of sight before the turn";
    // Dashed, it begins and ends with a dash: one ends at the centre.
    EXPECT_TRUE(ray_drawn(items, centre, eye, BLACK, 2)) << "the last dash, to the centre";
    EXPECT_EQ(line_ends_at_radius(items, centre, 6, MAGENTA), 4) << "cross on the centre";
}

TEST_F(Overview, OverviewDrawsTheHelicopterThePointerMoves)
{
    view = 8;
    place_car(1.0f);
    director_pointer(260, PANEL + 120); // mapped to (0.3, -0.2) in the 400 x 300 view
    EXPECT_FLOAT_EQ(mouse_x, 0.3f);
    EXPECT_FLOAT_EQ(mouse_y, -0.2f);
    expect_camera_drawn(world_camera_of({200.0 * mouse_x, 200.0 * mouse_y, 200}, {0, 0, 0}));
}

TEST_F(Overview, ReducedRoutineLeavesTheEyeAtTheOriginLookingDown)
{
    model.reduced_routine = true;
    view = 1;
    place_car(0.5f);
    expect_camera_drawn({identity(), 50, 400.0 / 300.0});
}

TEST_F(Overview, ReducedHouseViewIsTurnedThoughItHasNoLookAt)
{
    model.reduced_routine = true;
    view = 4;
    place_car(1.0f);
    const double turn = static_cast<double>(car_direction * RAD_TO_DEG);
    expect_camera_drawn({multiply(car_to_world(car_z_pos), rotation(-turn, {0, -1, 0})), 50, 400.0 / 300.0});
}

TEST_F(Overview, CarStandsWhereTheCamerasFramePutsItAndShowsInFullColourInsideTheVolume)
{
    // With the bumps at a large amplitude, the car-anchored views lift the
    // world, or only the camera's centre, by the bump: the car is not where
    // the world-anchored views put it.
    const struct {
        int view;
        float bump, scenery_dz_per_bump;
    } cases[] = {{3, 15.0f, 1.0f}, {5, 2.0f, 0.0f}, {6, 2.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view);
        keys(GLUT_KEY_F1 + c.view, 0, 0);
        place_car(2.0f, c.bump);
        draw_view();
        const mat4 car = car_to_world(c.scenery_dz_per_bump * car_z_pos);
        const matrix to_view = matrix_product(derived.captured.projection, derived.captured.scenery_modelview);
        const std::vector<fb_item> items = feedback_items(draw_overview);
        const overview_camera o = overview_matrices();
        int checked = 0;
        for (vec3 local : car_points()) {
            const vec3 world = transform(car, local);
            // Inside the view's volume, away from its sides?
            double h[4];
            for (int row = 0; row < 4; ++row)
                h[row] = to_view[row] * world.x + to_view[4 + row] * world.y + to_view[8 + row] * world.z +
                         to_view[12 + row];
            if (h[3] <= 0 || std::fabs(h[0]) > 0.95 * h[3] || std::fabs(h[1]) > 0.95 * h[3] ||
                std::fabs(h[2]) > h[3])
                continue;
            ++checked;
            const vec3 at = in_overview(o, world);
            bool full_colour = false;
            for (const fb_item& item : items)
                if (item.token == GL_POLYGON_TOKEN)
                    for (const fb_vertex& v : item.vertices)
                        if (std::fabs(v.x - at.x) < 0.05 && std::fabs(v.y - at.y) < 0.05)
                            full_colour = full_colour || near_colour(v, car_wheel) || near_colour(v, car_body);
            EXPECT_TRUE(full_colour) << "car point (" << local.x << ", " << local.y << ", " << local.z << ")";
        }
        EXPECT_GE(checked, 1) << "no point of the car inside the view";
    }
}

TEST_F(Overview, WhatIsInsideTheVolumeStandsOut)
{
    // From the driver's seat towards house 4, house 4's roof is in the
    // volume and house 6's, behind the car, is not.
    view = 4;
    place_car(1.0f);
    draw_view();
    draw_overview();
    glFinish();
    const overview_camera o = overview_matrices();
    const auto at = [&](vec3 p) {
        const vec3 w = in_overview(o, p);
        return pixel(static_cast<int>(w.x), static_cast<int>(w.y));
    };
    // Points on the slope of house 4's roof; a mark or a label may lie over one.
    int roof = 0;
    for (vec3 p : {vec3{45, 115, 12.5}, vec3{45, 125, 12.5}, vec3{35, 115, 12.5}, vec3{35, 125, 12.5},
                   vec3{44, 120, 13}})
        roof += near_colour(at(p), house_roof);
    EXPECT_GE(roof, 3);
    const rgb outside = at({10, -60, 14});
    EXPECT_FALSE(near_colour(outside, house_roof, 0.2f));
    EXPECT_GT(outside.r + outside.g + outside.b, house_roof[0] + house_roof[1] + house_roof[2] + 0.5f);
}

TEST_F(Overview, OverviewKeepsTheSceneAndTheEyeInSight)
{
    place_car(1.0f);
    const auto expect_in_sight = [](vec3 eye, const char* what) {
        draw_view();
        const overview_camera o = overview_matrices();
        EXPECT_TRUE(inside_overview(in_overview(o, eye))) << what << ": the eye";
        for (vec3 p : house_points()) EXPECT_TRUE(inside_overview(in_overview(o, p))) << what << ": a house";
        for (double a = 0; a < 6.28; a += 0.1)
            EXPECT_TRUE(inside_overview(in_overview(o, {110 * std::cos(a), 110 * std::sin(a), 0}))) << what
                                                                                                   << ": the road";
    };
    view = 8;
    const struct {
        int x, y;
    } corners[] = {{0, PANEL}, {399, PANEL}, {0, HEIGHT - 1}, {399, HEIGHT - 1}};
    for (const auto& c : corners) {
        director_pointer(c.x, c.y);
        expect_in_sight({200.0 * mouse_x, 200.0 * mouse_y, 200}, "helicopter in a corner");
    }
    keys(GLUT_KEY_F1, 0, 0);
    for (int i = 0; i < 10; ++i) output_of([] { keys(GLUT_KEY_UP, 0, 0); });
    expect_in_sight({250, 0, 300}, "distant view ten steps up");
}

TEST_F(Overview, OverviewFollowsThePointerWithoutJumps)
{
    view = 8;
    place_car(1.0f);
    vec3 last{};
    for (int x = 190; x <= 400; ++x) {
        director_pointer(x, PANEL + 150);
        draw_view();
        const vec3 centre = in_overview(overview_matrices(), {0, 0, 0});
        if (x > 190) {
            EXPECT_LT(std::hypot(centre.x - last.x, centre.y - last.y), 2.0) << "pointer at " << x;
        }
        last = centre;
    }
}

TEST_F(Overview, OverviewsOwnProjectionHasItsFieldOfViewAtEverySize)
{
    const struct {
        int w, h, overview_w, overview_h;
    } sizes[] = {{800, 480, 400, 300}, {800, 300, 400, 150}, {1600, 640, 800, 364}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        director_reshape(s.w, s.h);
        draw_view();
        draw_overview();
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], s.w / 2);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], s.overview_w);
        EXPECT_EQ(viewport[3], s.overview_h);
        const mat4 p = overview_matrices().projection;
        const double focal = 1.0 / std::tan(20.0 * std::acos(-1.0) / 180.0); // 40 degrees vertically
        EXPECT_NEAR(p[5], focal, 1e-5);
        EXPECT_NEAR(p[0], focal * s.overview_h / s.overview_w, 1e-5);
    }
}

TEST_F(Overview, WheelZoomsTheOverviewAndItsStartComesBack)
{
    draw_view();
    const overview_camera before = overview_matrices();
    const vec3 house = in_overview(before, {40, 120, 0}), middle = in_overview(before, {0, 25, 0});
    director_button(3, GLUT_DOWN, 600, PANEL + 150);
    director_button(3, GLUT_UP, 600, PANEL + 150);
    EXPECT_FLOAT_EQ(model.overview.zoom, 1.15f);
    const overview_camera zoomed = overview_matrices();
    const vec3 house_zoomed = in_overview(zoomed, {40, 120, 0}), middle_zoomed = in_overview(zoomed, {0, 25, 0});
    EXPECT_GT(std::hypot(house_zoomed.x - middle_zoomed.x, house_zoomed.y - middle_zoomed.y),
              1.1 * std::hypot(house.x - middle.x, house.y - middle.y));
    director_button(4, GLUT_DOWN, 100, PANEL + 150); // over the view: nothing
    EXPECT_FLOAT_EQ(model.overview.zoom, 1.15f);
    for (int i = 0; i < 50; ++i) director_button(4, GLUT_DOWN, 600, PANEL + 150);
    EXPECT_EQ(model.overview.zoom, MIN_OVERVIEW_ZOOM);
    output_of([] { director_keyboard('o', 0, 0); });
    EXPECT_EQ(model.overview.zoom, 1.0f);
}

// The near plane is drawn wherever it lies: at 240 it is within the scene,
// where the documented camera's volume has its near window.
TEST_F(Overview, OverviewDrawsANearPlaneDeepInTheScene)
{
    apply_text("camera=250,0,100,0,0,0,0,0,1&perspective=50,240,500&angle=1&paused");
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    const documented_camera c = world_camera_of({250, 0, 100}, {0, 0, 0});
    const double t = std::tan(50 * std::acos(-1.0) / 360.0);
    const double corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        const auto& a = corner[k];
        const auto& b = corner[(k + 1) % 4];
        const vec3 from = in_overview(o, eye_point(c, 240 * a[0] * t * c.aspect, 240 * a[1] * t, -240));
        const vec3 to = in_overview(o, eye_point(c, 240 * b[0] * t * c.aspect, 240 * b[1] * t, -240));
        EXPECT_TRUE(ray_drawn(items, from, to, ORANGE, 5)) << "near plane's side from corner " << k;
    }
}

// An orthographic volume is a box: its edges run from the near window's
// corners straight along the line of sight, here down to the ground.
TEST_F(Overview, OverviewDrawsAnOrthographicVolumeAsItsBox)
{
    apply_text("camera=0,25,300,0,25,0,0,1,0&ortho=-200,200,-150,150,1,600&angle=1&paused");
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    for (double x : {-200.0, 200.0})
        for (double y : {25.0 - 150.0, 25.0 + 150.0}) {
            const vec3 top = in_overview(o, {x, y, 299}), ground = in_overview(o, {x, y, 0});
            EXPECT_TRUE(inside_overview(top)) << "corner (" << x << ", " << y << ") out of the overview";
            EXPECT_TRUE(ray_drawn(items, top, ground, ORANGE, 20)) << "edge down from (" << x << ", " << y << ")";
        }
}

// A perspective's near window, under a pixel in the overview, is drawn
// magnified and labelled so; an orthographic one, however small, is the
// box's end and is drawn where it is.
TEST_F(Overview, OnlyAPerspectivesNearWindowIsDrawnMagnified)
{
    const struct {
        const char* state;
        bool magnified;
    } cases[] = {{"camera=0,25,300,0,25,0,0,1,0&ortho=-1,1,-1,1,1,600&angle=1&paused", false},
                 {"camera=0,25,300,0,25,0,0,1,0&frustum=-1,1,-1,1,1,600&angle=1&paused", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        apply_text(c.state);
        overview_feedback();
        int found = 0;
        for (const placed_label& l : derived.labels)
            found += c.magnified ? l.text.rfind("near 1, drawn ", 0) == 0 : l.text == "near 1";
        EXPECT_EQ(found, 1);
    }
}

// After projection the overview starts in front of the cube, on the eye's
// side: the near face before the far one, x to the right and y up as in the
// view; and the car the view looks at in front of the road.
TEST_F(Overview, SpaceAfterProjectionIsSeenFromTheEyesSide)
{
    model.overview.space = overview_space::ndc;
    view = 5;
    place_car(1.0f);
    draw_view();
    const overview_camera o = overview_matrices();
    EXPECT_LT(in_overview(o, {0, 0, -1}).z, in_overview(o, {0, 0, 1}).z) << "the near face in front";
    EXPECT_GT(in_overview(o, {1, 0, -1}).x, in_overview(o, {-1, 0, -1}).x + 50) << "x to the right";
    EXPECT_GT(in_overview(o, {0, 1, -1}).y, in_overview(o, {0, -1, -1}).y + 50) << "y up";
    draw_director_frame();
    glFinish();
    int car = 0;
    for (int y = 0; y < row_height(); ++y)
        for (int x = left_width(); x < WIDTH; ++x) car += near_colour(pixel(x, y), car_body, 0.02f);
    EXPECT_GT(car, 50) << "pixels of the car";
}

// The overview stands on its own background, cleared each frame: where it
// shows nothing of the scene, its corners, nothing of the frame before is
// left, whichever space it showed then.
TEST_F(Overview, OverviewIsClearedToItsBackgroundEachFrame)
{
    view = 0;
    place_car(1.0f);
    for (overview_space space : {overview_space::world, overview_space::ndc, overview_space::eye, overview_space::world}) {
        SCOPED_TRACE(static_cast<int>(space));
        model.overview.space = space;
        draw_director_frame();
        glFinish();
        for (const auto& at : {std::pair<int, int>{401, 1}, {798, 1}, {401, 298}, {798, 298}})
            EXPECT_TRUE(near_colour(pixel(at.first, at.second), OVERVIEW_BACKGROUND)) << at.first << ", " << at.second;
    }
}

// Where the volume's edges end, they are joined: whole between two that end
// alike (both at the far plane, both on the ground), dashed between two that
// end otherwise. Looking out level from 10 up, the lower edges meet the
// ground and the upper ones reach the far plane at 80.
TEST_F(Overview, VolumesEndsAreJoinedWholeWhereTheyEndAlikeAndDashedWhereNot)
{
    apply_text("camera=0,0,10,100,0,10,0,0,1&perspective=50,1,80&angle=1&paused");
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    const documented_camera c = world_camera_of({0, 0, 10}, {100, 0, 10});
    const double t = std::tan(50 * std::acos(-1.0) / 360.0), far = 80;
    const double corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    vec3 ends[4];
    bool ground[4];
    for (int k = 0; k < 4; ++k) {
        const vec3 f = eye_point(c, corner[k][0] * far * t * c.aspect, corner[k][1] * far * t, -far);
        const double s = f.z < 0 ? 10 / (10 - f.z) : 1; // where it meets the ground, if before far
        ground[k] = s < 1;
        ends[k] = {s * f.x, s * f.y, 10 + s * (f.z - 10)};
    }
    ASSERT_TRUE(ground[0] && ground[1] && !ground[2] && !ground[3]);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const int n = (k + 1) % 4;
        const vec3 a = in_overview(o, ends[k]), b = in_overview(o, ends[n]);
        ASSERT_TRUE(inside_overview(a) && inside_overview(b));
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        EXPECT_TRUE(ray_drawn(items, a, b, ORANGE, 1));
        EXPECT_EQ(ray_drawn(items, a, b, ORANGE, length - 1) || ray_drawn(items, b, a, ORANGE, length - 1),
                  ground[k] == ground[n]);
    }
}
