// Every camera exercise at four window sizes (the start's, a large one, one
// of odd width and the phone page's, which has no panel): its pictures drawn
// at the exercise's aspect, fitted whole in their halves; its answer and the
// camera its task describes solving it; and the score of a camera the same
// at every size. The near-plane exercise seeing where its plane cuts. A
// hint for every exercise that gives nothing the task leaves to be worked
// out.
#include <GL/glut.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/camera/your_camera.h"
#include "director/model/camera_edits.h"
#include "director/model/palette.h"

namespace {

struct window_size {
    const char* name;
    int width, height;
    bool panel;
};

// The phone page: a 4 : 3 picture 390 CSS pixels wide, beside no panel.
const window_size SIZES[] = {{"800 x 480", 800, 480, true},
                             {"1600 x 1000", 1600, 1000, true},
                             {"801 x 480", 801, 480, true},
                             {"the phone page, 390 x 293", 390, 293, false}};

void resize(const window_size& s)
{
    model.window.text_panel = s.panel;
    director_reshape(s.width, s.height);
}

const double TAN_25 = std::tan(25 * PI_D / 180);
// Exercise 2: the wall's 20 units a third of the picture's width, which at
// a distance d is 2 d tan(25 degrees) times 4/3.
const double WALL_DISTANCE = 60 / (2 * TAN_25 * 4 / 3);
// The car of the exercises, at angle 1, and its heading.
const double CAR[3] = {84.1471, 54.0302, 0}, HEADING[3] = {0.540302, -0.841471, 0};

camera_setup looking(const double (&eye)[3], const double (&centre)[3], double fovy = 50, double near_plane = 1,
                     double far_plane = 500)
{
    camera_setup c = start_camera();
    for (int i = 0; i < 3; ++i) {
        c.eye[i] = eye[i];
        c.centre[i] = centre[i];
    }
    c.fovy = fovy;
    c.near_plane = near_plane;
    c.far_plane = far_plane;
    return c;
}

camera_setup with_up(camera_setup c, const double (&up)[3])
{
    for (int i = 0; i < 3; ++i) c.up[i] = up[i];
    return c;
}

camera_setup windowed(camera_setup c, projection_kind kind, const double (&window)[4])
{
    c.kind = kind;
    c.left = window[0];
    c.right = window[1];
    c.bottom = window[2];
    c.top = window[3];
    return c;
}

// What each task says, and the camera that does what it says: its numbers
// and formulas worked out here, the rest of the camera the start's (fovy
// 50, near 1, far 500, up (0, 0, 1)).
struct described {
    std::vector<std::string> says;
    camera_setup camera;
};

std::vector<described> described_cameras()
{
    const double* c = CAR;
    const double* h = HEADING;
    const double driver[3] = {c[0] + 2 * h[0], c[1] + 2 * h[1], 6};
    return {
        {{"from 400 units north and 200 up", "x = 0", "far plane at 1000", "(0, 0, 1)"},
         looking({0, 400, 200}, {0, 0, 0}, 50, 1, 1000)},
        {{"the point (40, 120, 7)", "eye 7 units up", "fills the middle third", "50 degree", "aspect of 4/3"},
         looking({40, 110 - WALL_DISTANCE, 7}, {40, 120, 7})},
        {{"50 units above it", "(84.1471, 54.0302)", "faces along (0.540302, -0.841471, 0)", "nose pointing to the top"},
         with_up(looking({c[0], c[1], 50}, {c[0], c[1], 0}), {h[0], h[1], h[2]})},
        {{"2 units ahead of the car's origin along its heading, 6 up", "10 units behind and 4 units down", "75 degree"},
         looking({driver[0], driver[1], driver[2]}, {driver[0] - 10 * h[0], driver[1] - 10 * h[1], driver[2] - 4}, 75)},
        {{"twice the distance from the front wall", "fovy = 2 atan(tan(25 degrees) / 2)"},
         looking({40, 110 - 2 * WALL_DISTANCE, 7}, {40, 120, 7}, 2 * std::atan(TAN_25 / 2) * 180 / PI_D)},
        {{"300 units above (0, 25)", "north (+y) at the top", "400 units wide and 300 high"},
         windowed(with_up(looking({0, 25, 300}, {0, 25, 0}), {0, 1, 0}), projection_kind::ortho, {-200, 200, -150, 150})},
        {{"(250, 0, 100 looking at the centre)", "near plane out to 240 units"}, looking({250, 0, 100}, {0, 0, 0}, 50, 240)},
        {{"the eye at (85, 0, 5)", "(84.1471, 54.0302, 0)"}, looking({85, 0, 5}, {c[0], c[1], 0})},
        {{"200 units up over the point (150, 150)", "look at the centre"}, looking({150, 150, 200}, {0, 0, 0})},
        {{"the middle of the grass, 10 units up", "the point 40, 120, 5", "100 degrees"},
         looking({0, 0, 10}, {40, 120, 5}, 100)},
        {{"the distant view's eye and centre", "near 1", "from -0.62 to 0.62 across and from -0.2 to 0.73 up"},
         windowed(looking({250, 0, 100}, {0, 0, 0}), projection_kind::frustum, {-0.62, 0.62, -0.2, 0.73})},
        {{"moved in to (150, 0, 60)"}, looking({150, 0, 60}, {0, 0, 0})},
    };
}

bool solved_by(const camera_setup& c)
{
    set_your_camera(c);
    draw_director_frame();
    // The pass mark reached now: the progress keeps an exercise solved once
    // it was.
    return model.exercises.records[model.exercises.current].reaching;
}

double score_of(const camera_setup& c)
{
    set_your_camera(c);
    draw_director_frame();
    return derived.score;
}

// A camera plainly off the target, whose score lies between 0 and 1: its
// line of sight turned 2 degrees about its up.
camera_setup off_target(camera_setup c)
{
    const vector3 eye = from_array(c.eye), sight = from_array(c.centre) - eye;
    const vector3 up = normalised(from_array(c.up)), side = cross(sight, up);
    const double a = 2 * PI_D / 180;
    const vector3 turned = eye + sight * std::cos(a) + side * std::sin(a) + up * (dot(up, sight) * (1 - std::cos(a)));
    c.centre[0] = turned.x;
    c.centre[1] = turned.y;
    c.centre[2] = turned.z;
    return c;
}

std::array<unsigned char, 3> pixel_at(int x, int y)
{
    std::array<unsigned char, 3> p{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    return p;
}

bool margin_at(int x, int y)
{
    const std::array<unsigned char, 3> p = pixel_at(x, y);
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - MARGIN_COLOUR[c] * 255) > 2) return false;
    return true;
}

// The view and the target each in a box of the exercise's aspect, fitted
// whole in its half and in its middle, the two the same size; the margin
// round them drawn; the view's projection at the aspect exactly.
void expect_fitted_pictures(double aspect)
{
    const picture_box v = view_box(), t = target_box();
    const int half = left_width(), row = row_height();
    EXPECT_TRUE(v.width == half || v.height == row) << "the box fills its half one way";
    EXPECT_LE(std::fabs(v.width - v.height * aspect), aspect) << v.width << " x " << v.height;
    EXPECT_TRUE(v.x >= 0 && v.y >= 0 && v.x + v.width <= half && v.y + v.height <= row);
    EXPECT_LE(std::abs(2 * v.x + v.width - half), 1);
    EXPECT_LE(std::abs(2 * v.y + v.height - row), 1);
    EXPECT_EQ(t.width, v.width);
    EXPECT_EQ(t.height, v.height);
    EXPECT_EQ(t.y, v.y);
    EXPECT_LE(std::abs(2 * (t.x - half) + t.width - overview_width()), 1);
    const matrix& p = derived.captured.projection;
    if (p[11] != 0) {
        EXPECT_NEAR(p[5] / p[0], aspect, 1e-6);
    }
    // The pixels where the test's window, 800 x 480, holds them.
    if (model.window.width > glutGet(GLUT_WINDOW_WIDTH) || model.window.height > glutGet(GLUT_WINDOW_HEIGHT)) return;
    glFinish();
    for (const picture_box& b : {v, t}) {
        const int x0 = b.x - (&b == &v ? 0 : half);
        if (x0 > 0) {
            EXPECT_TRUE(margin_at(b.x - 1, b.y) && margin_at(b.x - 1, b.y + b.height - 1)) << "left of " << x0;
        }
        if (b.y > 0) {
            EXPECT_TRUE(margin_at(b.x, b.y - 1) && margin_at(b.x + b.width - 1, b.y - 1)) << "below " << b.x;
        }
        EXPECT_FALSE(margin_at(b.x, b.y + b.height - 1));
    }
}

} // namespace

TEST_F(Exercises, EveryCameraExerciseIsTheSameAtEveryWindowSize)
{
    const std::vector<described> cameras = described_cameras();
    ASSERT_EQ(cameras.size(), 12u);
    for (std::size_t n = 0; n < cameras.size(); ++n) {
        const exercise& e = model.exercises.list[n];
        SCOPED_TRACE(e.title);
        for (const std::string& words : cameras[n].says) EXPECT_NE(e.task.find(words), std::string::npos) << words;
        double first_score = -1;
        for (const window_size& size : SIZES) {
            SCOPED_TRACE(size.name);
            resize(size);
            start_exercise(static_cast<int>(n));
            EXPECT_TRUE(solved_by(e.state.camera)) << "the answer";
            EXPECT_TRUE(solved_by(cameras[n].camera)) << "the camera the task describes, score " << derived.score;
            const double score = score_of(off_target(cameras[n].camera));
            EXPECT_TRUE(score > 0 && score < e.tolerance) << score;
            if (first_score < 0) first_score = score;
            EXPECT_NEAR(score, first_score, 1e-12);
            expect_fitted_pictures(e.aspect);
            EXPECT_EQ(e.aspect, 4.0 / 3);
        }
    }
}

// The near plane of exercise 7 cuts house 3 and the grass round it: 10
// units off it cuts them elsewhere, which the score sees.
TEST_F(Exercises, TheNearPlaneExerciseIsSolvedByItsNearPlaneAlone)
{
    const exercise& e = model.exercises.list[6];
    ASSERT_EQ(e.state.camera.near_plane, 240);
    for (const window_size& size : SIZES) {
        SCOPED_TRACE(size.name);
        resize(size);
        start_exercise(6);
        for (const auto& near_solves : {std::pair<double, bool>{230, false}, {250, false}, {239.5, true}, {240.5, true}}) {
            camera_setup c = e.state.camera;
            c.near_plane = near_solves.first;
            EXPECT_EQ(solved_by(c), near_solves.second) << "near " << near_solves.first << ", score " << derived.score;
        }
    }
}

// Every exercise has a hint, which 'h' tells; no hint holds an argument of
// the answer (one that differs from the start's) that its task does not
// give.
TEST_F(Exercises, EveryExerciseHasAHintThatLeavesTheAnswerToTheLearner)
{
    const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    const auto numbers_in = [&](const std::string& text) {
        std::set<std::string> found;
        for (std::sregex_iterator i(text.begin(), text.end(), number), end; i != end; ++i) found.insert(i->str());
        return found;
    };
    for (std::size_t n = 0; n < model.exercises.list.size(); ++n) {
        const exercise& e = model.exercises.list[n];
        SCOPED_TRACE(e.title);
        EXPECT_FALSE(e.hint.empty());
        start_exercise(static_cast<int>(n));
        EXPECT_EQ(output_of([] { director_keyboard('h', 0, 0); }), "Hint: " + e.hint + "\n");
        const std::set<std::string> given = numbers_in(e.task), hinted = numbers_in(e.hint);
        const camera_setup& answer = e.state.camera;
        for (int i = 0; i < argument_count(answer); ++i) {
            const camera_setup start = [&] {
                camera_setup c = start_camera();
                c.kind = answer.kind;
                return c;
            }();
            const std::string value = shown_number(argument(answer, i));
            if (argument(answer, i) == argument(start, i) || given.count(value)) continue;
            EXPECT_FALSE(hinted.count(value)) << argument_name(answer, i) << " = " << value << " is in the hint alone";
        }
    }
}
