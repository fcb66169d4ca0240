// The score of exercise mode over every shipped exercise: a camera a learner
// would call the target's is solved, one plainly off is not, whatever the
// fog and the window; the score rises along a straight path to the target;
// the ways round it that a picture comparison let through are closed.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/exercises/shot_score.h"
#include "director/state/state_text.h"
#include "director/camera/your_camera.h"
#include "render/scene.h"
#include "director/app/window.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/model/camera_edits.h"
#include "director/camera/single_precision.h"

namespace {


vec3 of(const double* v)
{
    return {v[0], v[1], v[2]};
}

// The camera's matrices as the textbook gives them, with the view's aspect.
mat4 camera_matrix(const camera_setup& c)
{
    const double aspect = static_cast<double>(left_width()) / row_height();
    const mat4 projection =
        c.kind == projection_kind::perspective ? perspective(c.fovy, aspect, c.near_plane, c.far_plane)
        : c.kind == projection_kind::frustum   ? frustum(c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane)
                                               : ortho(c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane);
    return multiply(projection, look_at(of(c.eye), of(c.centre), of(c.up)));
}

// A camera of gluLookAt's nine arguments and a projection's: a
// perspective's fovy, near and far, or left, right, bottom, top, near and far.
camera_setup setup(const double* look, projection_kind kind, const double* projection)
{
    camera_setup c = start_camera();
    std::copy(look, look + 3, c.eye);
    std::copy(look + 3, look + 6, c.centre);
    std::copy(look + 6, look + 9, c.up);
    c.kind = kind;
    const bool perspective = kind == projection_kind::perspective;
    if (perspective) {
        c.fovy = projection[0];
    } else {
        c.left = projection[0];
        c.right = projection[1];
        c.bottom = projection[2];
        c.top = projection[3];
    }
    c.near_plane = projection[perspective ? 1 : 4];
    c.far_plane = projection[perspective ? 2 : 5];
    return c;
}

// The houses' corners, the road's rims every 5 degrees and the car's wheels.
std::vector<vec3> shot_points()
{
    std::vector<vec3> points = house_points();
    for (double r : {90.0, 110.0})
        for (int k = 0; k < 72; ++k) points.push_back({r * std::cos(k * PI_D / 36), r * std::sin(k * PI_D / 36), 0.0});
    const mat4 car = car_pose(car_x_pos, car_y_pos, car_z_pos, car_direction);
    for (const vec3& p : car_points()) points.push_back(transform(car, p));
    return points;
}

// Where a point lands, in view heights from the centre, and whether it is
// inside the volume.
struct landing {
    double x, y;
    bool inside;
};

landing land(const mat4& m, vec3 p)
{
    const double aspect = static_cast<double>(left_width()) / row_height();
    const double x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const double z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return {x / w * aspect / 2, y / w / 2, w > 0 && std::fabs(x) <= w && std::fabs(y) <= w && std::fabs(z) <= w};
}

// The farthest any point inside either picture lands from where the target
// puts it, in view heights.
double largest_shift(const camera_setup& a, const camera_setup& b)
{
    const mat4 ma = camera_matrix(a), mb = camera_matrix(b);
    double largest = 0;
    for (const vec3& p : shot_points()) {
        const landing la = land(ma, p), lb = land(mb, p);
        if (la.inside || lb.inside) largest = std::max(largest, std::hypot(la.x - lb.x, la.y - lb.y));
    }
    return largest;
}

vec3 right_of(const camera_setup& c)
{
    const vec3 s{c.centre[0] - c.eye[0], c.centre[1] - c.eye[1], c.centre[2] - c.eye[2]};
    const vec3 r{s.y * c.up[2] - s.z * c.up[1], s.z * c.up[0] - s.x * c.up[2], s.x * c.up[1] - s.y * c.up[0]};
    const double l = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return {r.x / l, r.y / l, r.z / l};
}

camera_setup moved(camera_setup c, double units)
{
    const vec3 r = right_of(c);
    const double d[3] = {r.x * units, r.y * units, r.z * units};
    for (int i = 0; i < 3; ++i) {
        c.eye[i] += d[i];
        c.centre[i] += d[i];
    }
    return c;
}

camera_setup turned(camera_setup c, double degrees)
{
    const vec3 d = transform(rotation(degrees, of(c.up)),
                             {c.centre[0] - c.eye[0], c.centre[1] - c.eye[1], c.centre[2] - c.eye[2]});
    c.centre[0] = c.eye[0] + d.x;
    c.centre[1] = c.eye[1] + d.y;
    c.centre[2] = c.eye[2] + d.z;
    return c;
}

// Moved sideways so that no point lands farther than `fraction` of the
// view's height from where the target puts it: the shift grows in step with
// a small move.
camera_setup moved_until_shift(const camera_setup& target, double fraction)
{
    const double probe = 1e-3;
    return moved(target, probe * fraction / largest_shift(moved(target, probe), target));
}

// The shift that half the points inside the target's picture exceed.
double median_shift(const camera_setup& a, const camera_setup& target)
{
    const mat4 ma = camera_matrix(a), mt = camera_matrix(target);
    std::vector<double> shifts;
    for (const vec3& p : shot_points()) {
        const landing la = land(ma, p), lt = land(mt, p);
        if (lt.inside) shifts.push_back(std::hypot(la.x - lt.x, la.y - lt.y));
    }
    std::nth_element(shifts.begin(), shifts.begin() + shifts.size() / 2, shifts.end());
    return shifts[shifts.size() / 2];
}

// Moved sideways so that the shot's subject, the points the target shows,
// shifts by `fraction` of the view's height: half of them by more.
camera_setup moved_subject(const camera_setup& target, double fraction)
{
    const double probe = 1e-3;
    return moved(target, probe * fraction / median_shift(moved(target, probe), target));
}

// At the pass mark with the camera: solved stays once reached, so the
// frame's own verdict of the score is read.
bool solved_by(const camera_setup& c)
{
    set_your_camera(c);
    draw_director_frame();
    return model.exercises.records[model.exercises.current].reaching;
}

double score_of(const camera_setup& c)
{
    set_your_camera(c);
    draw_director_frame();
    return derived.score;
}

struct trial {
    camera_setup camera;
    std::string what;
    bool solves;
};

std::vector<trial> trials(const camera_setup& t)
{
    return {{t, "the target", true},
            {turned(t, 0.25), "turned a quarter degree", true},
            {turned(t, -0.25), "turned a quarter degree the other way", true},
            {moved_until_shift(t, 0.0099), "moved by 1 per cent", true},
            {moved_until_shift(t, -0.0099), "moved by 1 per cent the other way", true},
            {turned(t, 3), "turned 3 degrees", false},
            {turned(t, -3), "turned 3 degrees the other way", false},
            {moved_subject(t, 0.05), "moved so that the subject shifts by 5 per cent", false},
            {moved_subject(t, -0.05), "moved so that the subject shifts by 5 per cent the other way", false}};
}

void expect_verdicts(const std::vector<trial>& table, const std::string& condition)
{
    for (const trial& t : table) EXPECT_EQ(solved_by(t.camera), t.solves) << t.what << ", " << condition;
}

} // namespace

TEST_F(Exercises, EveryShippedExerciseIsSolvedByCamerasALearnerWouldCallItsTargetOnly)
{
    ASSERT_GE(model.exercises.list.size(), 10u);
    for (std::size_t n = 0; n < model.exercises.list.size(); ++n) {
        if (model.exercises.list[n].ask != question_ask::none) continue; // a question: no camera to find
        SCOPED_TRACE(model.exercises.list[n].title);
        director_reshape(WIDTH, HEIGHT);
        start_exercise(static_cast<int>(n));
        const std::vector<trial> table = trials(model.exercises.list[n].state.camera);
        EXPECT_LE(largest_shift(table[3].camera, table[0].camera), 0.01);
        expect_verdicts(table, "as set");
        fog_enabled = !fog_enabled;
        fog_density = fog_enabled ? 0.02f : fog_density;
        expect_verdicts(table, "fog switched");
        start_exercise(static_cast<int>(n));
        for (int width : {801, 1600}) {
            director_reshape(width, HEIGHT);
            expect_verdicts(trials(model.exercises.list[n].state.camera), std::to_string(width) + " wide");
        }
    }
}

TEST_F(Exercises, TheScoreRisesAlongAStraightPathToTheTarget)
{
    for (std::size_t n = 0; n < model.exercises.list.size(); ++n) {
        if (model.exercises.list[n].ask != question_ask::none) continue; // a question: no camera to find
        SCOPED_TRACE(model.exercises.list[n].title);
        start_exercise(static_cast<int>(n));
        const camera_setup target = model.exercises.list[n].state.camera;
        const camera_setup far_off = turned(moved_subject(target, 0.15), 6);
        double last = -1;
        for (int k = 20; k >= 0; --k) {
            camera_setup c = target;
            for (int i = 0; i < 3; ++i) {
                c.eye[i] += (far_off.eye[i] - target.eye[i]) * k / 20;
                c.centre[i] += (far_off.centre[i] - target.centre[i]) * k / 20;
            }
            const double score = score_of(c);
            EXPECT_GE(score, last) << k << " twentieths of the way out";
            last = score;
        }
        EXPECT_GE(last, model.exercises.list[n].tolerance);
    }
}

TEST_F(Exercises, NeitherFogNorAViewKeyNorALookAlikeCameraNorAnUncutOneSolvesAnExercise)
{
    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("camera=0,0,300,0,0,1000,0,1,0&fog=1&exercise=1", s, error)) << error;
    apply_state_and_exercise(s);
    EXPECT_EQ(output_of([] { draw_director_frame(); }), "") << "looking at the sky in fog";
    EXPECT_FALSE(fog_enabled) << "the first exercise has no fog";
    for (unsigned char key : {'f', 'b', 'p', 's', '+', '-', '<', '>'}) {
        EXPECT_EQ(output_of([&] { director_keyboard(key, 0, 0); }),
                  "In an exercise the target's fog, bumps and car stay as the exercise sets them; 'e' leaves it.\n")
            << key;
        EXPECT_FALSE(fog_enabled);
        EXPECT_EQ(bumpiness, 0.0f);
        EXPECT_TRUE(model.paused);
        EXPECT_EQ(fog_density, start_state().fog_density);
    }

    start_exercise(7); // view 1 in world coordinates
    EXPECT_EQ(output_of([] { director_special(GLUT_KEY_F2, 0, 0); draw_director_frame(); }),
              "Exercises left: the views show their own cameras; press 'e' to come back.\n"
              "View from a panning camera inside the track.\n");
    EXPECT_FALSE(model.exercises.progress[7].solved);

    start_exercise(4); // the dolly zoom: the right field of view at other distances
    const camera_setup dolly = model.exercises.list[4].state.camera;
    for (double from_wall : {80.0, 120.0}) {
        camera_setup c = dolly;
        c.eye[1] = 110 - from_wall;
        EXPECT_FALSE(solved_by(c)) << from_wall << " from the wall";
    }

    start_exercise(6); // what the near plane cuts away counts
    camera_setup uncut = model.exercises.list[6].state.camera;
    uncut.near_plane = 1;
    EXPECT_FALSE(solved_by(uncut));

    start_exercise(5); // the map: a narrow perspective from far up looks the same
    camera_setup high = model.exercises.list[5].state.camera;
    high.eye[2] = 5000;
    high.kind = projection_kind::perspective;
    high.fovy = 2 * std::atan(150.0 / 5000) * 180 / PI_D;
    high.near_plane = 4000;
    high.far_plane = 6000;
    EXPECT_EQ(problem_of(high).message, "");
    EXPECT_FALSE(solved_by(high));
}

// The score's matrices are the textbook's, for every kind of projection,
// off centre too, and for gluLookAt from any side.
TEST_F(Exercises, TheScoresMatricesAreTheTextbooks)
{
    const struct {
        double look[9];
        projection_kind kind;
        double projection[6];
    } cases[] = {{{250, 0, 100, 0, 0, 0, 0, 0, 1}, projection_kind::perspective, {35, 1.5, 600}},
                 {{120, -80, 40, 0, 20, 0, 0, 0, 1}, projection_kind::frustum, {-0.6, 0.5, -0.4, 0.45, 1.5, 600}},
                 {{-30, 60, 200, 10, -5, 0, 0, 1, 0}, projection_kind::ortho, {-80, 70, -50, 60, -5, 450}}};
    const double aspect = 4.0 / 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const camera_setup s = setup(c.look, c.kind, c.projection);
        const double* w = c.projection;
        const mat4 projection = c.kind == projection_kind::perspective ? perspective(w[0], aspect, w[1], w[2])
                                : c.kind == projection_kind::frustum   ? frustum(w[0], w[1], w[2], w[3], w[4], w[5])
                                                                       : ortho(w[0], w[1], w[2], w[3], w[4], w[5]);
        const mat4 modelview = look_at(of(c.look), of(c.look + 3), of(c.look + 6));
        const matrix p = projection_matrix(s, aspect), m = look_at_matrix(s);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(p[i], projection[i], 1e-12 * (1 + std::fabs(projection[i]))) << "projection [" << i << "]";
            EXPECT_NEAR(m[i], modelview[i], 1e-12 * (1 + std::fabs(modelview[i]))) << "modelview [" << i << "]";
        }
    }
}

// The score's box round the car has eight corners and holds every vertex
// of the car as the scene draws it, in the car's frame.
TEST_F(Exercises, TheScoresBoxRoundTheCarHoldsTheCar)
{
    const std::vector<vector3> points = scene_points(car_at_pose(0, 0, 0, 0));
    ASSERT_GE(points.size(), 8u);
    const std::vector<vector3> corners(points.end() - 8, points.end());
    vector3 low = corners[0], high = corners[0];
    for (const vector3& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z)};
    }
    for (const vector3& c : corners) {
        EXPECT_TRUE(c.x == low.x || c.x == high.x);
        EXPECT_TRUE(c.y == low.y || c.y == high.y);
        EXPECT_TRUE(c.z == low.z || c.z == high.z);
        for (const vector3& d : corners) EXPECT_TRUE(&c == &d || c.x != d.x || c.y != d.y || c.z != d.z);
    }
    // The car under glOrtho(-20, 20, -20, 20, -20, 20) in a 400-pixel square,
    // 10 pixels a unit from -20: from above, x and y; turned -90 degrees
    // about x, x and z.
    static bool side;
    for (bool turned_side : {false, true}) {
        side = turned_side;
        SCOPED_TRACE(side ? "x and z" : "x and y");
        const std::vector<fb_item> items = feedback_items([] {
            glViewport(0, 0, 400, 400);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-20, 20, -20, 20, -20, 20);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            if (side) glRotatef(-90, 1, 0, 0);
            draw_car();
        });
        const double low_y = side ? low.z : low.y, high_y = side ? high.z : high.y;
        int vertices = 0;
        double reach[4] = {INFINITY, -INFINITY, INFINITY, -INFINITY}; // the car's least and most x, then y
        for (const fb_item& item : items)
            for (const fb_vertex& v : item.vertices) {
                const double x = v.x / 10 - 20, y = v.y / 10 - 20;
                reach[0] = std::min(reach[0], x);
                reach[1] = std::max(reach[1], x);
                reach[2] = std::min(reach[2], y);
                reach[3] = std::max(reach[3], y);
                EXPECT_TRUE(x >= low.x - 1e-3 && x <= high.x + 1e-3 && y >= low_y - 1e-3 && y <= high_y + 1e-3)
                    << "(" << x << ", " << y << ")";
                ++vertices;
            }
        EXPECT_GT(vertices, 50);
        // and the box is no larger than the car: the car reaches each face.
        const double faces[4] = {low.x, high.x, low_y, high_y};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(reach[k], faces[k], 0.1) << "face " << k;
    }
}

// The score is the mean, over the scene's points and the samples of its
// surfaces in the picture of either camera, of each point's credit for how
// far it lands from where the target puts it (in view heights: 1 up to a
// hundredth, half at two hundredths, 1 / (1 + ((s - 0.01) / 0.01)^2)
// between and beyond), a point outside the other camera's depth earning
// nothing; worked here with the textbook's matrices, for cameras a little
// and much apart.
TEST_F(Exercises, TheScoreIsTheMeanCreditOverThePointsInEitherPicture)
{
    const double aspect = 4.0 / 3;
    struct placement {
        double x, y;
        bool in_depth, in_picture;
    };
    const auto place = [&](const mat4& m, const vector3& p) {
        const double c[4] = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                             m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
        if (!(c[3] > 0)) return placement{0, 0, false, false};
        const bool in_depth = std::fabs(c[2]) <= c[3];
        return placement{c[0] / c[3] * aspect / 2, c[1] / c[3] / 2, in_depth,
                         in_depth && std::fabs(c[0]) <= c[3] && std::fabs(c[1]) <= c[3]};
    };
    const auto credit = [](double s) { return s <= 0.01 ? 1.0 : 1.0 / (1.0 + std::pow((s - 0.01) / 0.01, 2)); };
    const double target_look[9] = {120, -80, 40, 0, 20, 0, 0, 0, 1};
    const double frustum_window[6] = {-0.6, 0.5, -0.4, 0.45, 1.5, 600};
    const struct {
        const char* name;
        double look[9];
        projection_kind kind;
        double projection[6];
    } cases[] = {
        {"the same", {120, -80, 40, 0, 20, 0, 0, 0, 1}, projection_kind::frustum, {-0.6, 0.5, -0.4, 0.45, 1.5, 600}},
        {"a little to the side", {121, -79, 40, 1, 21, 0, 0, 0, 1}, projection_kind::frustum, {-0.6, 0.5, -0.4, 0.45, 1.5, 600}},
        {"the window off centre the other way", {120, -80, 40, 0, 20, 0, 0, 0, 1}, projection_kind::frustum,
         {-0.5, 0.6, -0.45, 0.4, 1.5, 600}},
        {"higher, looking down more", {110, -70, 90, 0, 20, 0, 0, 0, 1}, projection_kind::frustum, {-0.6, 0.5, -0.4, 0.45, 1.5, 600}},
        {"a perspective from the side", {-150, 60, 30, 10, 0, 5, 0, 0, 1}, projection_kind::perspective, {50, 1, 500}},
    };
    const camera_setup target = setup(target_look, projection_kind::frustum, frustum_window);
    const matrix car = car_at_pose(60, 80, 0, 0.6);
    std::vector<vector3> points = scene_points(car);
    const std::vector<vector3> surfaces = surface_points(car);
    points.insert(points.end(), surfaces.begin(), surfaces.end());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const camera_setup yours = setup(c.look, c.kind, c.projection);
        const mat4 mine = camera_matrix(yours), theirs = camera_matrix(target);
        double sum = 0;
        int counted = 0;
        for (const vector3& p : points) {
            const placement a = place(mine, p), b = place(theirs, p);
            if (!a.in_picture && !b.in_picture) continue;
            ++counted;
            if (a.in_depth && b.in_depth) sum += credit(std::hypot(a.x - b.x, a.y - b.y));
        }
        ASSERT_GT(counted, 20);
        EXPECT_NEAR(shot_score(yours, car, target, car, aspect), sum / counted, 1e-9);
    }
}

// The score's points: every house's corners and ridge ends, and points
// evenly round both rims of the road, 90 and 110 from the middle, on the
// ground; then the car's box.
TEST_F(Exercises, TheScoresPointsAreTheHousesAndTheRoadsRims)
{
    const std::vector<vector3> points = scene_points(car_at_pose(0, 0, 0, 0));
    const std::vector<vec3> houses = house_points();
    ASSERT_GT(points.size(), houses.size() + 8);
    const std::vector<vector3> scenery(points.begin(), points.end() - 8);
    for (const vec3& h : houses) {
        const bool found = std::any_of(scenery.begin(), scenery.end(), [&](const vector3& p) {
            return std::fabs(p.x - h.x) < 1e-9 && std::fabs(p.y - h.y) < 1e-9 && std::fabs(p.z - h.z) < 1e-9;
        });
        EXPECT_TRUE(found) << "(" << h.x << ", " << h.y << ", " << h.z << ")";
    }
    std::vector<double> angles[2];
    for (const vector3& p : scenery) {
        const bool house = std::any_of(houses.begin(), houses.end(), [&](const vec3& h) {
            return std::fabs(p.x - h.x) < 1e-9 && std::fabs(p.y - h.y) < 1e-9 && std::fabs(p.z - h.z) < 1e-9;
        });
        if (house) continue;
        const double r = std::hypot(p.x, p.y);
        EXPECT_EQ(p.z, 0.0);
        const int rim = std::fabs(r - 90) < 1e-9 ? 0 : std::fabs(r - 110) < 1e-9 ? 1 : -1;
        ASSERT_GE(rim, 0) << "(" << p.x << ", " << p.y << ", " << p.z << ") on neither rim";
        angles[rim].push_back(std::atan2(p.y, p.x));
    }
    for (auto& a : angles) {
        ASSERT_GE(a.size(), 12u);
        std::sort(a.begin(), a.end());
        const double step = 2 * PI_D / a.size();
        for (std::size_t k = 0; k < a.size(); ++k)
            EXPECT_NEAR(k + 1 < a.size() ? a[k + 1] - a[k] : a[0] + 2 * PI_D - a[k], step, 1e-9) << k;
    }
    EXPECT_EQ(angles[0].size(), angles[1].size());
}

namespace {

// A flat piece of a surface: from `corner` along u and v, a parallelogram,
// or with `triangle` the half of it on the corner's side of the diagonal.
struct face {
    vec3 corner, u, v;
    bool triangle;
    std::string name;
};

double dot3(vec3 a, vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

vec3 minus(vec3 a, vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Where p lies in the face's own coordinates (along u, along v, off it).
vec3 on_face(const face& f, vec3 p)
{
    const vec3 d = minus(p, f.corner);
    const double uu = dot3(f.u, f.u), uv = dot3(f.u, f.v), vv = dot3(f.v, f.v);
    const double du = dot3(d, f.u), dv = dot3(d, f.v), det = uu * vv - uv * uv;
    const double a = (du * vv - dv * uv) / det, b = (dv * uu - du * uv) / det;
    const vec3 rest = {d.x - a * f.u.x - b * f.v.x, d.y - a * f.u.y - b * f.v.y, d.z - a * f.u.z - b * f.v.z};
    return {a, b, std::sqrt(dot3(rest, rest))};
}

bool lies_on(const face& f, vec3 p)
{
    const vec3 at = on_face(f, p);
    const double e = 1e-9;
    return at.z < 1e-6 && at.x > -e && at.y > -e && (f.triangle ? at.x + at.y < 1 + e : at.x < 1 + e && at.y < 1 + e);
}

double area(const face& f)
{
    const vec3 n{f.u.y * f.v.z - f.u.z * f.v.y, f.u.z * f.v.x - f.u.x * f.v.z, f.u.x * f.v.y - f.u.y * f.v.x};
    return std::sqrt(dot3(n, n)) * (f.triangle ? 0.5 : 1.0);
}

// Every face of the houses as draw_house makes them (walls from x - s to
// x + s and y - s to y + s, up to z = s; the roof's slopes from the eaves
// to the ridge along y at 1.5 s; a gable at each end), and of the box round
// the car standing 30 above the origin, clear of the ground: from -0.2 to
// 12.05 along it, 3 to each side, from its ground to 5 above it.
std::vector<face> scene_faces()
{
    std::vector<face> faces;
    for (const vec3& h : {vec3{-20, 50, 5}, vec3{0, 70, 10}, vec3{20, -10, 8}, vec3{40, 120, 10}, vec3{-30, -50, 7},
                          vec3{10, -60, 10}, vec3{-20, 75, 8}, vec3{-40, 140, 10}}) {
        const double s = h.z;
        const std::string at = "house at (" + std::to_string(h.x) + ", " + std::to_string(h.y) + ") ";
        for (double side : {-1.0, 1.0}) {
            faces.push_back({{h.x - s, h.y + side * s, 0}, {2 * s, 0, 0}, {0, 0, s}, false, at + "wall along x"});
            faces.push_back({{h.x + side * s, h.y - s, 0}, {0, 2 * s, 0}, {0, 0, s}, false, at + "wall along y"});
            faces.push_back({{h.x + side * s, h.y - s, s}, {0, 2 * s, 0}, {-side * s, 0, s / 2}, false, at + "roof"});
            faces.push_back({{h.x - s, h.y + side * s, s}, {2 * s, 0, 0}, {s, 0, s / 2}, true, at + "gable"});
        }
    }
    const vec3 low{-0.2, -3, 30}, size{12.25, 6, 5};
    for (double far : {0.0, 1.0}) {
        faces.push_back({{low.x, low.y, low.z + far * size.z}, {size.x, 0, 0}, {0, size.y, 0}, false, "car box, top or bottom"});
        faces.push_back({{low.x, low.y + far * size.y, low.z}, {size.x, 0, 0}, {0, 0, size.z}, false, "car box, side"});
        faces.push_back({{low.x + far * size.x, low.y, low.z}, {0, size.y, 0}, {0, 0, size.z}, false, "car box, end"});
    }
    return faces;
}

} // namespace

// The samples of the score lie on the scene's surfaces, the ground from the
// middle to the road's outer rim (110), the houses and the box round the
// car, one to every SAMPLE_SPACING square of each, give or take a row of
// them; and no spot of any surface lies farther than
// SAMPLE_SPACING from the nearest of the score's points on it, its corners
// among them: a cut across a surface moves some of them out of the volume.
TEST_F(Exercises, TheScoresSamplesCoverEverySurfaceOfTheScene)
{
    const matrix car = car_at_pose(0, 0, 30, 0);
    const std::vector<vector3> samples = surface_points(car), corners = scene_points(car);
    const std::vector<face> faces = scene_faces();
    std::vector<int> count(faces.size());
    std::vector<std::vector<vec3>> on(faces.size());
    int ground = 0;
    for (const vector3& s : samples) {
        const vec3 p{s.x, s.y, s.z};
        bool found = false;
        for (std::size_t k = 0; k < faces.size() && !found; ++k)
            if (lies_on(faces[k], p)) {
                ++count[k];
                found = true;
            }
        if (!found && p.z == 0 && std::hypot(p.x, p.y) <= 110) {
            ++ground;
            found = true;
        }
        EXPECT_TRUE(found) << "(" << p.x << ", " << p.y << ", " << p.z << ") on no surface";
    }
    for (const std::vector<vector3>* points : {&samples, &corners})
        for (const vector3& s : *points)
            for (std::size_t k = 0; k < faces.size(); ++k)
                if (lies_on(faces[k], {s.x, s.y, s.z})) on[k].push_back({s.x, s.y, s.z});
    const double square = SAMPLE_SPACING * SAMPLE_SPACING;
    EXPECT_NEAR(ground, PI_D * 110 * 110 / square, PI_D * 110 * 110 / square / 50) << "the ground";
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(0, 1);
    for (std::size_t k = 0; k < faces.size(); ++k) {
        const face& f = faces[k];
        SCOPED_TRACE(f.name);
        const double expected = area(f) / square;
        EXPECT_NEAR(count[k], expected, std::sqrt(expected) + 1);
        for (int trial = 0; trial < 40; ++trial) {
            double a = unit(random), b = unit(random);
            if (f.triangle && a + b > 1) {
                a = 1 - a;
                b = 1 - b;
            }
            const vec3 spot{f.corner.x + a * f.u.x + b * f.v.x, f.corner.y + a * f.u.y + b * f.v.y,
                            f.corner.z + a * f.u.z + b * f.v.z};
            double nearest = INFINITY;
            for (const vec3& p : on[k]) nearest = std::min(nearest, std::sqrt(dot3(minus(p, spot), minus(p, spot))));
            EXPECT_LE(nearest, SAMPLE_SPACING) << "a spot at " << a << ", " << b;
        }
    }
}
