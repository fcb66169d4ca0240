// viewpoint_director in its own window: where the overview draws the view's
// camera and volume, against the documented cameras worked out here; the left
// half against viewpoint_drive's frame; the text beside the overview; its keys
// and pointer.
#include <GL/glut.h>

#include <cmath>
#include <sstream>

#include "core/state.h"
#include "director/director.h"
#include "render/scene.h"
#include "support/gl_window.h"
#include "support/views.h"

namespace {

class Director : public testing::Test {
protected:
    void SetUp() override
    {
        reset_state();
        director_reshape(800, 300);
        reduced_routine = false;
        overview_azimuth = OVERVIEW_AZIMUTH;
        overview_elevation = OVERVIEW_ELEVATION;
    }
    void TearDown() override { SetUp(); }
};

// Inverse of a rotation followed by a translation.
mat4 rigid_inverse(const mat4& m)
{
    mat4 r = identity();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r[col * 4 + row] = m[row * 4 + col];
    for (int row = 0; row < 3; ++row)
        r[12 + row] = -(r[row] * m[12] + r[4 + row] * m[13] + r[8 + row] * m[14]);
    return r;
}

// A camera as the documentation gives it: eye space to world, field of view
// and aspect.
struct documented_camera {
    mat4 to_world;
    double fovy, aspect;
};

vec3 eye_point(const documented_camera& c, double x, double y, double z)
{
    return transform(c.to_world, {x, y, z});
}

// The world frame seen from the car's frame, inverted: car frame to world.
mat4 car_to_world(float dz)
{
    return rigid_inverse(world_in_car_frame(car_x_pos, car_y_pos, dz, car_direction));
}

// Everything the overview sends, after the left half has been drawn and seen.
std::vector<fb_item> overview_feedback()
{
    draw_view();
    return feedback_items(draw_overview);
}

struct overview_camera {
    mat4 projection, modelview;
};

overview_camera overview_matrices()
{
    set_overview_camera();
    return {gl_matrix(GL_PROJECTION_MATRIX), gl_matrix(GL_MODELVIEW_MATRIX)};
}

// Window position of a world point in the overview, the right half.
vec3 in_overview(const overview_camera& o, vec3 p)
{
    vec3 at = to_window(o.projection, o.modelview, p, 400, 300);
    at.x += 400;
    return at;
}

bool near_2d(const fb_vertex& v, vec3 at, double tolerance)
{
    return std::fabs(v.x - at.x) < tolerance && std::fabs(v.y - at.y) < tolerance;
}

bool has_line(const std::vector<fb_item>& items, vec3 a, vec3 b, double tolerance)
{
    for (const fb_item& item : items) {
        if (item.token != GL_LINE_TOKEN) continue;
        const fb_vertex& p = item.vertices[0];
        const fb_vertex& q = item.vertices[1];
        if ((near_2d(p, a, tolerance) && near_2d(q, b, tolerance)) ||
            (near_2d(p, b, tolerance) && near_2d(q, a, tolerance)))
            return true;
    }
    return false;
}

bool has_point(const std::vector<fb_item>& items, vec3 a, double tolerance)
{
    for (const fb_item& item : items)
        if (item.token == GL_POINT_TOKEN && near_2d(item.vertices[0], a, tolerance)) return true;
    return false;
}

bool inside(vec3 at)
{
    return at.x > 401 && at.x < 799 && at.y > 1 && at.y < 299;
}

// A line between two points of the overview, when both are in its sight.
void expect_line(const std::vector<fb_item>& items, vec3 a, vec3 b, const char* what, int& checked)
{
    if (!inside(a) || !inside(b)) return;
    ++checked;
    EXPECT_TRUE(has_line(items, a, b, 0.5)) << what << " from (" << a.x << ", " << a.y << ") to (" << b.x << ", "
                                            << b.y << ")";
}

// The overview shows the eye, the four edges of the volume from it to where
// they are cut, the cut rectangle and the line of sight, where the
// documented camera puts them.
void expect_camera_drawn(const documented_camera& c)
{
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    const double t = std::tan(c.fovy * std::acos(-1.0) / 360.0);
    const vec3 eye = in_overview(o, eye_point(c, 0, 0, 0));
    ASSERT_TRUE(inside(eye)) << "eye out of the overview";
    EXPECT_TRUE(has_point(items, eye, 0.5)) << "eye marker at (" << eye.x << ", " << eye.y << ")";
    const double corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const double d = VOLUME_DEPTH;
    vec3 cut[4];
    for (int k = 0; k < 4; ++k)
        cut[k] = in_overview(o, eye_point(c, corner[k][0] * d * t * c.aspect, corner[k][1] * d * t, -d));
    int checked = 0;
    for (int k = 0; k < 4; ++k) {
        expect_line(items, eye, cut[k], "edge", checked);
        expect_line(items, cut[k], cut[(k + 1) % 4], "side of the cut rectangle", checked);
    }
    expect_line(items, eye, in_overview(o, eye_point(c, 0, 0, -d)), "line of sight", checked);
    EXPECT_GE(checked, 6) << "too little of the volume in sight to judge it";
}

documented_camera world_camera_of(vec3 eye, vec3 centre, double fovy = 50)
{
    return {rigid_inverse(look_at(eye, centre, {0, 0, 1})), fovy, 400.0 / 300.0};
}

} // namespace

TEST_F(Director, OverviewDrawsTheDistantCamera)
{
    place_car(1.0f);
    expect_camera_drawn(world_camera_of({250, 0, 100}, {0, 0, 0}));
    height = 7.0f;
    expect_camera_drawn(world_camera_of({250, 0, 140}, {0, 0, 0}));
}

TEST_F(Director, OverviewDrawsTheDriversCameraInTheCarsFrame)
{
    keys(GLUT_KEY_F4, 0, 0); // view 3, height 6, 75 degrees
    place_car(2.0f, 0.05f);
    documented_camera c = world_camera_of({2, 0, 6}, {12, 0, 2}, 75);
    c.to_world = multiply(car_to_world(car_z_pos), c.to_world);
    expect_camera_drawn(c);
}

TEST_F(Director, OverviewDrawsTheHouseViewWithItsExtraTurn)
{
    view = 4;
    place_car(1.0f);
    documented_camera c = world_camera_of({2, 0, 5}, {40.0 - car_x_pos, 120.0 - car_y_pos, 0}, 50);
    // The extra turn is applied after the look-at, in eye space; undoing it
    // comes first on the way back to the world.
    const double turn = static_cast<double>(car_direction * RAD_TO_DEG);
    c.to_world = multiply(car_to_world(car_z_pos), multiply(c.to_world, rotation(-turn, {0, -1, 0})));
    expect_camera_drawn(c);
}

TEST_F(Director, OverviewDrawsTheHelicopterThePointerMoves)
{
    view = 8;
    place_car(1.0f);
    mouse(260, 120); // mapped to (0.3, -0.2) in the 400 x 300 left half
    expect_camera_drawn(world_camera_of({200.0 * mouse_x, 200.0 * mouse_y, 200}, {0, 0, 0}));
    EXPECT_FLOAT_EQ(mouse_x, 0.3f);
    EXPECT_FLOAT_EQ(mouse_y, -0.2f);
}

TEST_F(Director, ReducedRoutineLeavesTheEyeAtTheOriginLookingDown)
{
    reduced_routine = true;
    view = 1;
    place_car(0.5f);
    expect_camera_drawn({identity(), 50, 400.0 / 300.0});
}

namespace {

std::vector<unsigned char> read_pixels(int x, int w, int h)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// viewpoint_drive's frame of the current state, in a 400 x 300 window.
std::vector<unsigned char> program_frame()
{
    glViewport(0, 0, 400, 300);
    set_projection();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    set_viewpoint_full();
    glFinish();
    return read_pixels(0, 400, 300);
}

// The director's left half, after a whole frame has been drawn once before,
// so that whatever the overview leaves behind is in force.
std::vector<unsigned char> left_half()
{
    for (int i = 0; i < 2; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw_view();
        draw_overview();
    }
    glFinish();
    return read_pixels(0, 400, 300);
}

rgb overview_pixel(vec3 world)
{
    const overview_camera o = overview_matrices();
    const vec3 at = in_overview(o, world);
    return pixel(static_cast<int>(at.x), static_cast<int>(at.y));
}

} // namespace

TEST_F(Director, LeftHalfIsTheProgramsFrame)
{
    const struct {
        int view;
        float direction;
        bool fog;
    } cases[] = {{0, 1.0f, false}, {0, 1.0f, true}, {3, 2.0f, false}, {4, 3.0f, true}, {6, 5.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << (c.fog ? " in fog" : ""));
        view = c.view;
        place_car(c.direction, 0.03f);
        if (c.fog != fog_enabled) output_of([] { keyboard('f', 0, 0); });
        const std::vector<unsigned char> expected = program_frame();
        director_reshape(800, 300);
        const std::vector<unsigned char> got = left_half();
        EXPECT_TRUE(got == expected);
        EXPECT_EQ(win_width, 400);
    }
}

TEST_F(Director, WhatIsInsideTheVolumeStandsOut)
{
    // From the driver's seat towards house 4, house 4's roof is in the
    // volume and house 6's, behind the car, is not.
    view = 4;
    place_car(1.0f);
    draw_view();
    draw_overview();
    glFinish();
    EXPECT_TRUE(near_colour(overview_pixel({40, 120, 14}), house_roof));
    const rgb outside = overview_pixel({10, -60, 14});
    EXPECT_FALSE(near_colour(outside, house_roof, 0.2f));
    EXPECT_GT(outside.r + outside.g + outside.b, house_roof[0] + house_roof[1] + house_roof[2] + 0.5f);
}

TEST_F(Director, TextNamesTheCallsThatPlacedTheCamera)
{
    draw_view();
    EXPECT_EQ(overview_text(captured), (std::vector<std::string>{
                                           "View 0: distant, fixed viewpoint  [full camera routine]",
                                           "gluLookAt, in the world frame:",
                                           "   eye (250, 0, 100)  centre (0, 0, 0)",
                                           "   up (0, 0, 1)",
                                           "gluPerspective(50, 1.33333, 1, 500)",
                                           "eye in the world: (250, 0, 100)",
                                       }));

    // View 4, a sixth of a lap on: the turn before the camera.
    view = 4;
    place_car(30.0f / RAD_TO_DEG);
    draw_view();
    std::ostringstream centre;
    centre << "   eye (2, 0, 5)  centre (" << 40.0 - car_x_pos << ", " << 120.0 - car_y_pos << ", 0)";
    const std::vector<std::string> lines = overview_text(captured);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "View 4: looking at a house while driving around  [full camera routine]");
    EXPECT_EQ(lines[1], "gluLookAt, in the car's frame:");
    EXPECT_EQ(lines[2], centre.str());
    EXPECT_EQ(lines[3], "   up (0, 0, 1)");
    EXPECT_EQ(lines[4], "   turned first by 30 deg about (0, -1, 0)");
    EXPECT_EQ(lines[5], "gluPerspective(50, 1.33333, 1, 500)");

    // The reduced routine in view 1: no camera at all.
    reduced_routine = true;
    view = 1;
    draw_view();
    EXPECT_EQ(overview_text(captured), (std::vector<std::string>{
                                           "View 1: panning camera inside the track  [reduced camera routine]",
                                           "no gluLookAt: the eye stays at the origin of the world frame,",
                                           "   looking down -z",
                                           "gluPerspective(50, 1.33333, 1, 500)",
                                           "eye in the world: (0, 0, 0)",
                                       }));
    view = 5;
    draw_view();
    EXPECT_EQ(overview_text(captured)[1], "no gluLookAt: the eye stays at the origin of the car's frame,");
}

TEST_F(Director, OwnKeysSwitchTheRoutineAndResetTheOverviewOthersAreThePrograms)
{
    EXPECT_EQ(output_of([] { director_keyboard('r', 0, 0); }),
              "Camera routine: reduced, a camera for the distant view only.\n");
    EXPECT_TRUE(reduced_routine);
    EXPECT_EQ(output_of([] { director_keyboard('r', 0, 0); }), "Camera routine: full, a camera for every view.\n");
    EXPECT_FALSE(reduced_routine);
    EXPECT_EQ(output_of([] { director_keyboard('f', 0, 0); }),
              "It's foggy: use +/- to change fog density.\nFog density: 0.01\n");
    EXPECT_TRUE(fog_enabled);
    EXPECT_EQ(output_of([] { director_keyboard('b', 0, 0); }), "Bumpy road!  Use ',' and '>' to change bumpiness.\n");
    overview_azimuth = 12.0f;
    overview_elevation = 70.0f;
    EXPECT_EQ(output_of([] { director_keyboard('o', 0, 0); }), "Overview turned back to its start.\n");
    EXPECT_EQ(overview_azimuth, OVERVIEW_AZIMUTH);
    EXPECT_EQ(overview_elevation, OVERVIEW_ELEVATION);
}

TEST_F(Director, PointerSteersOnTheLeftDragTurnsTheOverviewOnTheRight)
{
    director_pointer(100, 225);
    EXPECT_FLOAT_EQ(mouse_x, -0.5f);
    EXPECT_FLOAT_EQ(mouse_y, 0.5f);
    director_pointer(600, 10); // over the overview: the view's pointer stays
    EXPECT_FLOAT_EQ(mouse_x, -0.5f);

    // A drag that starts on the left half turns nothing.
    director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    director_drag(150, 100);
    director_button(GLUT_LEFT_BUTTON, GLUT_UP, 150, 100);
    EXPECT_EQ(overview_azimuth, OVERVIEW_AZIMUTH);

    director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, 150);
    director_drag(640, 130); // 40 right, 20 up
    EXPECT_FLOAT_EQ(overview_azimuth, OVERVIEW_AZIMUTH - 20.0f);
    EXPECT_FLOAT_EQ(overview_elevation, OVERVIEW_ELEVATION - 10.0f);
    director_drag(640, -1000); // far up: the elevation stops at its lowest
    EXPECT_EQ(overview_elevation, MIN_ELEVATION);
    director_drag(640, 2000);
    EXPECT_EQ(overview_elevation, MAX_ELEVATION);
    director_button(GLUT_LEFT_BUTTON, GLUT_UP, 640, 2000);
    director_drag(700, 2000);
    EXPECT_FLOAT_EQ(overview_azimuth, OVERVIEW_AZIMUTH - 20.0f);
}

TEST_F(Director, ResizingKeepsTheHalvesSideBySide)
{
    director_reshape(1000, 500);
    EXPECT_EQ(win_width, 500);
    EXPECT_EQ(win_height, 500);
    draw_view();
    EXPECT_DOUBLE_EQ(captured.perspective[1], 1.0);
    GLint viewport[4];
    draw_overview();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 500);
    EXPECT_EQ(viewport[2], 500);
    EXPECT_EQ(viewport[3], 500);
    set_overview_camera();
    const mat4 p = gl_matrix(GL_PROJECTION_MATRIX);
    EXPECT_NEAR(p[5] / p[0], 1.0, 1e-6);
}

TEST_F(Director, StartUpOpensTheWideWindowAndPrintsBothHelpTexts)
{
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 800);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 300);
    const std::string director_help =
        "Viewpoint Director:\n"
        "   Left: the view.  Right: its camera and viewing volume, seen from outside.\n"
        "   Press 'r' to switch between the full and the reduced camera routine.\n"
        "   Drag in the right half to turn the overview; press 'o' to turn it back.\n";
    ASSERT_GT(startup_output.size(), director_help.size());
    EXPECT_EQ(startup_output.substr(startup_output.size() - director_help.size()), director_help);
    EXPECT_EQ(startup_output.find("Change view point:\n"), 0u);
}
