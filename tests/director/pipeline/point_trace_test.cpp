// The point followed through the stages: the panel's numbers at every stage
// against the textbook's matrices, the planes named where it is outside the
// volume, and the point a click picks against the scene under the pointer.
#include <GL/glut.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/panel/panel_text.h"
#include "director/pipeline/point_trace.h"
#include "director/state/state_text.h"
#include "director/frame/frame.h"
#include "director/input/input.h"

namespace {

const char* const PLANES[6] = {"left", "right", "bottom", "top", "near", "far"};
// Each plane's test, as the textbook's clip volume -w <= x, y, z <= w puts it.
const char* const PLANE_TESTS[6] = {"x < -w", "x > w", "y < -w", "y > w", "z < -w", "z > w"};

struct camera_case {
    const char* name;
    const char* state; // the state text that sets it up
    mat4 projection, modelview;
};

// The textbook stages of a world point.
struct expected_stages {
    double eye[4], clip[4], ndc[3], window[3];
    bool cut[6];
};

expected_stages expected(const camera_case& c, vec3 p)
{
    expected_stages s{};
    const double world[4] = {p.x, p.y, p.z, 1};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) s.eye[r] += c.modelview[k * 4 + r] * world[k];
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) s.clip[r] += c.projection[k * 4 + r] * s.eye[k];
    for (int i = 0; i < 3; ++i) {
        s.ndc[i] = s.clip[i] / s.clip[3];
        s.cut[2 * i] = s.clip[i] < -s.clip[3];
        s.cut[2 * i + 1] = s.clip[i] > s.clip[3];
    }
    s.window[0] = 400.0 * (s.ndc[0] + 1) / 2;
    s.window[1] = 300.0 * (s.ndc[1] + 1) / 2;
    s.window[2] = (s.ndc[2] + 1) / 2;
    return s;
}

// The panel's line that begins with `stage` and its numbers in parentheses.
std::string stage_line(const std::string& stage, std::vector<double>& numbers)
{
    for (const std::string& line : texts(derived.text)) {
        if (line.rfind(stage + " (", 0) != 0) continue;
        numbers.clear();
        const char* at = line.c_str() + stage.size() + 2;
        char* end = nullptr;
        for (double v = std::strtod(at, &end); end != at; v = std::strtod(at, &end)) {
            numbers.push_back(v);
            at = end;
            while (*at == ',' || *at == ' ') ++at;
        }
        return line;
    }
    ADD_FAILURE() << "no line starting \"" << stage << " (\"";
    return "";
}

// The numbers GL's single precision leaves within `relative` of the
// textbook's; the world point, given in double, to the panel's six
// significant digits.
void expect_numbers(const std::string& stage, const double* want, std::size_t n, double absolute = 2e-3,
                    double relative = 1e-4)
{
    std::vector<double> got;
    const std::string line = stage_line(stage, got);
    ASSERT_EQ(got.size(), n) << line;
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(got[i], want[i], absolute + relative * std::fabs(want[i])) << line << " [" << i << "]";
}

bool has(const std::string& line, const std::string& words)
{
    return line.find(words) != std::string::npos;
}

void expect_trace(const camera_case& c, const char* what, vec3 p)
{
    SCOPED_TRACE(std::string(c.name) + ": " + what);
    model.point = {true, {p.x, p.y, p.z}};
    draw_director_frame();
    const expected_stages s = expected(c, p);
    const double world[3] = {p.x, p.y, p.z};
    expect_numbers("world", world, 3, 1e-4, 6e-6);
    expect_numbers("eye", s.eye, 3);
    expect_numbers("clip", s.clip, 4);
    expect_numbers("NDC", s.ndc, 3);
    expect_numbers("window", s.window, 3);
    std::vector<double> ignored;
    const std::string clip = stage_line("clip", ignored);
    const std::size_t cut = clip.find("cut by the ");
    const std::string named = cut == std::string::npos ? "" : clip.substr(cut);
    bool outside = false;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(has(named, std::string(PLANES[k]) + " ("), s.cut[k]) << clip << ": " << PLANES[k];
        EXPECT_EQ(has(named, std::string(PLANES[k]) + " (" + PLANE_TESTS[k] + ")"), s.cut[k]) << clip;
        outside = outside || s.cut[k];
    }
    EXPECT_EQ(has(clip, "behind the eye"), s.clip[3] < 0) << clip;
    const std::string ndc = stage_line("NDC", ignored), window = stage_line("window", ignored);
    EXPECT_EQ(has(ndc, "flips through it"), s.clip[3] < 0) << ndc;
    EXPECT_EQ(has(ndc, "outside the cube"), outside && s.clip[3] > 0) << ndc;
    EXPECT_EQ(has(window, "not drawn"), outside) << window;
}


// World points from the camera's own eye coordinates.
vec3 from_eye(const camera_case& c, double x, double y, double z)
{
    return transform(rigid_inverse(c.modelview), {x, y, z});
}

std::vector<camera_case> cases()
{
    const mat4 seat = look_at({2, 0, 5}, {12, 0, 2}, {0, 0, 1});
    const mat4 yours = look_at({120, -80, 40}, {0, 20, 0}, {0, 0, 1});
    return {
        {"view 0", "view=0", perspective(50, 4.0 / 3, 1, 500), look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1})},
        {"view 3", "view=3", perspective(50, 4.0 / 3, 1, 500),
         multiply(seat, world_in_car_frame(car_x_pos, car_y_pos, car_z_pos, car_direction))},
        {"view 8", "view=8&pointer=0.25,-0.5", perspective(50, 4.0 / 3, 1, 500),
         look_at({50, -100, 200}, {0, 0, 0}, {0, 0, 1})},
        {"your perspective", "camera=120,-80,40,0,20,0,0,0,1&perspective=40,2,400", perspective(40, 4.0 / 3, 2, 400),
         yours},
        {"your frustum", "camera=120,-80,40,0,20,0,0,0,1&frustum=-0.6,0.5,-0.4,0.45,1.5,600",
         frustum(-0.6, 0.5, -0.4, 0.45, 1.5, 600), yours},
        {"your ortho", "camera=120,-80,40,0,20,0,0,0,1&ortho=-80,70,-50,60,-5,450", ortho(-80, 70, -50, 60, -5, 450),
         yours},
    };
}

} // namespace

TEST_F(Pipeline, PanelTracesThePointThroughEveryStageAndNamesThePlanesThatCutIt)
{
    for (const camera_case& c : cases()) {
        SetUp();
        ASSERT_TRUE(apply_text(c.state)) << c.state;
        const vec3 corner = house_points()[0];
        const vec3 nose = transform(car_pose(car_x_pos, car_y_pos, car_z_pos, car_direction), {3, 0, 1});
        expect_trace(c, "a house corner", corner);
        expect_trace(c, "the car's nose", nose);
        expect_trace(c, "behind the eye", from_eye(c, 3, 2, 20));
        expect_trace(c, "beyond far", from_eye(c, 0, 0, -700));
        expect_trace(c, "left of the volume", from_eye(c, -150, 0, -50));
    }
}

// On the volume's faces a point is inside: GL keeps -w <= x, y, z <= w.
// Under unit matrices clip coordinates are the world's, w is 1, and the
// viewport here stands off the window's corner.
TEST_F(Pipeline, APointOnTheVolumesFacesIsInsideAndOnePastThemIsCut)
{
    captured_frame frame;
    frame.scenery_modelview = identity();
    frame.projection = identity();
    const viewport_box viewport{20, 10, 400, 300};
    const struct {
        const char* name;
        vector3 at;
        bool cut[6];
        double window[3]; // 20 + 400 (x + 1) / 2, 10 + 300 (y + 1) / 2, (z + 1) / 2
    } cases[] = {
        {"on the left, top and near faces", {-1, 1, -1}, {}, {20, 310, 0}},
        {"on the right, bottom and far faces", {1, -1, 1}, {}, {420, 10, 1}},
        {"past the left face", {-1.5, 0.25, 0}, {true, false, false, false, false, false}, {-80, 197.5, 0.5}},
        {"past the top and far faces", {0.5, 1.25, 1.5}, {false, false, false, true, false, true}, {320, 347.5, 1.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const point_stages p = trace_point(frame, c.at, viewport);
        const std::vector<std::string> lines = point_trace_text(frame, c.at, viewport);
        ASSERT_EQ(lines.size(), 6u);
        bool outside = false;
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(p.cut[k], c.cut[k]) << PLANES[k];
            EXPECT_EQ(has(lines[3], std::string(PLANES[k]) + " (" + PLANE_TESTS[k] + ")"), c.cut[k]) << lines[3];
            outside = outside || c.cut[k];
        }
        EXPECT_EQ(has(lines[3], "inside: -w <= x, y, z <= w"), !outside) << lines[3];
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(p.window[i], c.window[i]) << i;
    }

    // In the eye's plane a perspective gives w = 0: there is no divide, and
    // the point is not behind the eye.
    frame.projection = perspective(50, 4.0 / 3, 1, 500);
    const std::vector<std::string> lines = point_trace_text(frame, {1, 2, 0}, viewport);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_FALSE(has(lines[3], "behind the eye")) << lines[3];
    EXPECT_EQ(lines[4], "NDC (none): w = 0, in the eye's plane: no divide");
    EXPECT_EQ(lines[5], "window (none)");
}

TEST_F(Pipeline, ClickInTheViewFollowsTheScenePointUnderThePointer)
{
    const mat4 projection = perspective(50, 4.0 / 3, 1, 500);
    const mat4 modelview = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
    const vec3 at = to_window(projection, modelview, {-60, 30, 0}, 400, 300);
    const int px = static_cast<int>(at.x), py = static_cast<int>(at.y);
    director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, px, PANEL + 299 - py);
    director_button(GLUT_LEFT_BUTTON, GLUT_UP, px, PANEL + 299 - py);
    ASSERT_TRUE(model.point.on);
    const vec3 picked{model.point.at.x, model.point.at.y, model.point.at.z};
    // On the grass, where the pixel's centre looks.
    EXPECT_NEAR(picked.z, 0.0, 0.05);
    const vec3 seen = to_window(projection, modelview, picked, 400, 300);
    EXPECT_NEAR(seen.x, px + 0.5, 0.05);
    EXPECT_NEAR(seen.y, py + 0.5, 0.05);
    // A pixel there spans a couple of units of grass, seen so slantwise.
    EXPECT_NEAR(picked.x, -60, 3.0);
    EXPECT_NEAR(picked.y, 30, 3.0);

    // Over the sky nothing is picked, and the point stays.
    director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, PANEL + 2);
    EXPECT_TRUE(model.point.on);
    EXPECT_EQ(model.point.at.x, picked.x);
    output_of([] { director_keyboard('X', 0, 0); });
    EXPECT_FALSE(model.point.on);
}

TEST_F(Pipeline, PointFieldComesBackAsWritten)
{
    ASSERT_TRUE(apply_text("view=3&point=12.5,-3,0.1"));
    EXPECT_TRUE(model.point.on);
    EXPECT_EQ(model.point.at.y, -3.0);
    const std::string written = write_state();
    EXPECT_EQ(written, "view=3&point=12.5,-3,0.1");
    SetUp();
    ASSERT_TRUE(apply_text(written));
    EXPECT_EQ(write_state(), written);
    director_state s = current_state();
    std::string error;
    EXPECT_FALSE(read_state("point=1,2", s, error));
    EXPECT_NE(error.find("point"), std::string::npos);
}

// A click that does not move, in the overview, follows the point of the
// scene shown under it, in each of its spaces; a drag turns it and picks
// nothing. Grass of view 0's volume, where the overview shows it: in the
// world, carried by the view's modelview (the eye's frame), and by its
// projection and the divide (the cube).
TEST_F(Pipeline, ClickInTheOverviewFollowsTheScenePointItShows)
{
    const mat4 projection = perspective(50, 4.0 / 3, 1, 500);
    const mat4 modelview = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
    const vec3 grass{-60, 30, 0};
    // Where each overview puts a world point.
    const auto in_space = [&](overview_space space, vec3 p) {
        if (space == overview_space::eye) return transform(modelview, p);
        if (space != overview_space::ndc) return p;
        const vec3 seen = to_window(projection, modelview, p, 1, 1);
        return vec3{2 * seen.x - 1, 2 * seen.y - 1, 2 * seen.z - 1};
    };
    const struct {
        overview_space space;
        double across; // world units a pixel of it spans there, and more
    } cases[] = {{overview_space::world, 3}, {overview_space::eye, 3}, {overview_space::ndc, 12}};
    for (const auto& c : cases) {
        SetUp();
        model.overview.space = c.space;
        draw_director_frame();
        const overview_camera o = overview_matrices();
        const vec3 at = in_overview(o, in_space(c.space, grass));
        SCOPED_TRACE(static_cast<int>(c.space));
        ASSERT_TRUE(inside_overview(at, 10));
        const int px = static_cast<int>(at.x), py = static_cast<int>(at.y);
        director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, px, PANEL + 299 - py);
        director_button(GLUT_LEFT_BUTTON, GLUT_UP, px + 1, PANEL + 299 - py);
        ASSERT_TRUE(model.point.on);
        const vec3 picked{model.point.at.x, model.point.at.y, model.point.at.z};
        EXPECT_NEAR(picked.z, 0.0, 0.05);
        EXPECT_NEAR(picked.x, grass.x, c.across);
        EXPECT_NEAR(picked.y, grass.y, c.across);
        // The picked point is what the overview shows at the pixel's centre.
        const vec3 back = in_overview(o, in_space(c.space, picked));
        EXPECT_NEAR(back.x, px + 0.5, 0.05);
        EXPECT_NEAR(back.y, py + 0.5, 0.05);

        // A drag turns the overview, and the point stays.
        model.point.on = false;
        director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, px, PANEL + 299 - py);
        director_drag(px + 20, PANEL + 299 - py);
        director_button(GLUT_LEFT_BUTTON, GLUT_UP, px + 20, PANEL + 299 - py);
        EXPECT_FALSE(model.point.on);
    }
}

// The cube shows only what lies in the view's volume, and a click in it
// picks only that. A narrow frustum from view 0's eye leaves the road and
// grass beside the middle outside it; where that at NDC x -1.2, past the
// cube's left face, would lie in the overview, a click picks what the cube
// shows there or nothing.
TEST_F(Pipeline, ClickInTheCubePicksOnlyWhatTheVolumeHolds)
{
    ASSERT_TRUE(apply_text("camera=250,0,100,0,0,0,0,0,1&frustum=-0.3,0.3,-0.2,0.2,1,500"));
    const mat4 projection = frustum(-0.3, 0.3, -0.2, 0.2, 1, 500);
    const mat4 modelview = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
    const auto in_cube = [&](vec3 p) {
        const vec3 seen = to_window(projection, modelview, p, 1, 1);
        return vec3{2 * seen.x - 1, 2 * seen.y - 1, 2 * seen.z - 1};
    };
    model.overview.space = overview_space::ndc;
    draw_director_frame();
    const vec3 d = eye_direction(world_camera_of({250, 0, 100}, {0, 0, 0}), -1.2 * 0.3, 0, -1);
    const double s = -100 / d.z;
    const vec3 beside{250 + s * d.x, s * d.y, 100 + s * d.z};
    ASSERT_LT(std::hypot(beside.x, beside.y), 110); // on the road's disk
    ASSERT_NEAR(in_cube(beside).x, -1.2, 1e-6);
    const vec3 at = in_overview(overview_matrices(), in_cube(beside));
    ASSERT_TRUE(inside_overview(at, 10));
    const int px = static_cast<int>(at.x), py = static_cast<int>(at.y);
    director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, px, PANEL + 299 - py);
    director_button(GLUT_LEFT_BUTTON, GLUT_UP, px, PANEL + 299 - py);
    if (model.point.on) {
        const vec3 n = in_cube({model.point.at.x, model.point.at.y, model.point.at.z});
        EXPECT_LE(std::fabs(n.x), 1.001);
        EXPECT_LE(std::fabs(n.y), 1.001);
        EXPECT_LE(std::fabs(n.z), 1.001);
    }
}

// With the target of an exercise on the right, a click there picks nothing.
TEST_F(Pipeline, ClickOnAnExercisesTargetPicksNothing)
{
    output_of([] { director_keyboard('e', 0, 0); });
    ASSERT_TRUE(model.exercises.on && model.exercises.show_target);
    // Where the overview shows the grass at the scene's centre.
    const auto click_right_half = [] {
        draw_director_frame();
        const vec3 at = in_overview(overview_matrices(), {0, 0, 0});
        const int x = static_cast<int>(at.x), y = panel_height() + row_height() - 1 - static_cast<int>(at.y);
        director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        director_button(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    };
    output_of(click_right_half);
    EXPECT_FALSE(model.point.on);
    // The overview back in its place, the same click picks.
    output_of([] { director_keyboard('v', 0, 0); });
    ASSERT_FALSE(model.exercises.show_target);
    output_of(click_right_half);
    EXPECT_TRUE(model.point.on);
}

// A number is 0 on the panel only where single precision holds it as 0: a
// point a hair's breadth off the line of sight has its NDC x, some 3e-5,
// written out, so that a hand check from its clip x finds it there.
TEST_F(Pipeline, TraceWritesTinyNumbersAsTheyAre)
{
    const mat4 modelview = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
    const vec3 p = transform(rigid_inverse(modelview), {0.002, 0, -50});
    model.point = {true, {p.x, p.y, p.z}};
    draw_director_frame();
    // x in clip: 0.002 times the perspective's 1 / (tan 25 degrees) / (4 / 3);
    // w = 50.
    const double clip_x = 0.002 / std::tan(25 * std::acos(-1.0) / 180) / (4.0 / 3);
    std::vector<double> ndc, clip;
    stage_line("clip", clip);
    stage_line("NDC", ndc);
    ASSERT_EQ(ndc.size(), 3u);
    ASSERT_EQ(clip.size(), 4u);
    EXPECT_NEAR(clip[0], clip_x, 2e-5);
    EXPECT_NE(ndc[0], 0.0);
    EXPECT_NEAR(ndc[0], clip[0] / clip[3], 1e-5 * std::fabs(ndc[0]));
    EXPECT_EQ(tidy(1e-46), 0.0) << "below the smallest float";
    EXPECT_FALSE(std::signbit(tidy(-0.0)));
}
