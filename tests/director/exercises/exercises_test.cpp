// The exercises: the shipped ones are solved by their targets and not by
// cameras a little off; the score; files that cannot be read; showing the
// answer; the keys; an exercise in the state text.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/numbers/formatted.h"
#include "director/exercises/pixel_classes.h"
#include "director/state/state_text.h"
#include "director/camera/your_camera.h"
#include "render/scene.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/model/camera_edits.h"
#include "director/camera/single_precision.h"

namespace {

// The camera moved sideways along its right axis.
camera_setup moved(camera_setup c, double units)
{
    const double sight[3] = {c.centre[0] - c.eye[0], c.centre[1] - c.eye[1], c.centre[2] - c.eye[2]};
    double right[3] = {sight[1] * c.up[2] - sight[2] * c.up[1], sight[2] * c.up[0] - sight[0] * c.up[2],
                       sight[0] * c.up[1] - sight[1] * c.up[0]};
    const double l = std::sqrt(right[0] * right[0] + right[1] * right[1] + right[2] * right[2]);
    for (int i = 0; i < 3; ++i) {
        c.eye[i] += right[i] / l * units;
        c.centre[i] += right[i] / l * units;
    }
    return c;
}

double score_of(const camera_setup& c)
{
    set_your_camera(c);
    draw_director_frame();
    return derived.score;
}

} // namespace

TEST_F(Exercises, TheTargetSolvesItsExerciseWithOneLine)
{
    for (std::size_t n = 0; n < model.exercises.list.size(); ++n) {
        if (model.exercises.list[n].ask != question_ask::none) continue; // a question: no camera to find
        const exercise& e = model.exercises.list[n];
        SCOPED_TRACE(e.title);
        start_exercise(static_cast<int>(n));
        EXPECT_EQ(problem_of(e.state.camera).message, "");
        EXPECT_EQ(output_of([&] { score_of(e.state.camera); }),
                  "Solved: exercise " + std::to_string(n + 1) + ", " + e.title + ".\n");
        EXPECT_EQ(derived.score, 1.0);
        EXPECT_EQ(output_of([&] { score_of(e.state.camera); }), "") << "said once";
        EXPECT_EQ(overview_text(derived.captured)[0], "Exercise " + std::to_string(n + 1) + " of " +
                                                  std::to_string(model.exercises.list.size()) + ": " + e.title + "  [Solved]");
        EXPECT_EQ(overview_text(derived.captured)[2].rfind("Score 1.000 (" + formatted("%.3f", e.tolerance) + " to pass)", 0), 0u);
    }
}

// Looking straight down through glOrtho, a sideways move of u shifts every
// point by u over the window's height, in or out of the picture: each point
// earns the same credit, 1 up to a hundredth, then 1 / (1 + ((s - 0.01) /
// 0.01)^2).
TEST_F(Exercises, TheScoreIsTheMeanCreditOfTheShiftOfTheScenesPoints)
{
    start_exercise(5); // the map: 300 high
    const camera_setup target = model.exercises.list[5].state.camera;
    const struct {
        double units, score;
    } cases[] = {{0, 1}, {3, 1}, {6, 0.5}, {9, 0.2}, {15, 1.0 / 17}, {33, 1.0 / 101}};
    for (const auto& c : cases) EXPECT_NEAR(score_of(moved(target, c.units)), c.score, 1e-6) << c.units;
    camera_setup perspective = target;
    perspective.kind = projection_kind::perspective;
    EXPECT_EQ(score_of(perspective), 0.0) << "a perspective against a parallel projection";
}

TEST_F(Exercises, ShowingTheAnswerSetsTheTargetAndCountsAsShownNotSolved)
{
    start_exercise(4);
    score_of(moved(model.exercises.list[4].state.camera, 10));
    EXPECT_EQ(output_of([] { director_keyboard('a', 0, 0); }),
              "The answer to exercise 5 is now your camera; the exercise counts as shown, not solved.\n");
    EXPECT_EQ(output_of([] { draw_director_frame(); }), "") << "no Solved line for a shown answer";
    EXPECT_EQ(derived.score, 1.0);
    EXPECT_TRUE(model.exercises.progress[4].shown);
    EXPECT_FALSE(model.exercises.progress[4].solved);
    EXPECT_EQ(overview_text(derived.captured)[0], "Exercise 5 of " + std::to_string(model.exercises.list.size()) + ": " +
                                              model.exercises.list[4].title + "  [answer shown]");
}

TEST_F(Exercises, KeysGoThroughTheExercisesAndShowTheTargetTheOverviewAndTheDifference)
{
    EXPECT_EQ(output_of([] { director_keyboard('e', 0, 0); }),
              "Exercise 1 of " + std::to_string(model.exercises.list.size()) + ": " + model.exercises.list[0].title + ". " +
                  model.exercises.list[0].task + "\n");
    EXPECT_TRUE(model.exercises.on);
    EXPECT_TRUE(model.yours.on);
    EXPECT_NEAR(car_direction, 1.0f, 1e-6) << "the target's car";
    EXPECT_TRUE(model.paused);
    output_of([] { director_keyboard('j', 0, 0); });
    EXPECT_EQ(model.exercises.current, static_cast<int>(model.exercises.list.size()) - 1) << "round to the last";
    output_of([] { director_keyboard('k', 0, 0); });
    output_of([] { director_keyboard('k', 0, 0); });
    EXPECT_EQ(model.exercises.current, 1);

    // The target on the right: the difference marks what disagrees, and
    // follows your camera when it moves on.
    set_your_camera(moved(model.exercises.list[1].state.camera, 6));
    EXPECT_EQ(output_of([] { director_keyboard('d', 0, 0); }),
              "Difference shown: the pixels that disagree are magenta.\n");
    for (double off : {6.0, 14.0}) {
        SCOPED_TRACE(off);
        set_your_camera(moved(model.exercises.list[1].state.camera, off));
        model.exercises.show_difference = true;
        draw_director_frame();
        glFinish();
        std::vector<unsigned char> left(400 * 300 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, left.data());
        std::vector<unsigned char> right(400 * 300 * 3);
        glReadPixels(400, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, right.data());
        std::vector<unsigned char> clean(400 * 300 * 3);
        model.exercises.show_difference = false;
        draw_director_frame();
        glFinish();
        glReadPixels(400, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, clean.data());
        const std::vector<bool> difference = picture_difference(left, clean);
        int marked = 0, unmarked_magenta = 0;
        for (std::size_t k = 0; k < difference.size(); ++k) {
            const bool magenta = right[k * 3] > right[k * 3 + 1] + 100 && right[k * 3 + 2] > right[k * 3 + 1] + 100;
            if (difference[k]) marked += magenta;
            else unmarked_magenta += magenta;
        }
        EXPECT_GT(marked, 500);
        EXPECT_EQ(marked, std::count(difference.begin(), difference.end(), true));
        EXPECT_EQ(unmarked_magenta, 0);
    }
    model.exercises.show_difference = true;

    EXPECT_EQ(output_of([] { director_keyboard('v', 0, 0); }), "Right half: the overview.\n");
    EXPECT_EQ(output_of([] { director_keyboard('e', 0, 0); }),
              "Exercises left: the right half shows the overview.\n");
    EXPECT_FALSE(model.exercises.on);
}

TEST_F(Exercises, AnExerciseInTheStateTextStartsItWithTheRestAsYourCamera)
{
    const camera_setup& t = model.exercises.list[2].state.camera;
    const std::string camera = "camera=" + shown_number(t.eye[0]) + "," + shown_number(t.eye[1]) + "," +
                               shown_number(t.eye[2]) + "," + shown_number(t.centre[0]) + "," +
                               shown_number(t.centre[1]) + "," + shown_number(t.centre[2]) + "," +
                               shown_number(t.up[0]) + "," + shown_number(t.up[1]) + "," + shown_number(t.up[2]);
    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("exercise=3&" + camera + "&angle=1&paused", s, error)) << error;
    apply_state_and_exercise(s);
    EXPECT_TRUE(model.exercises.on);
    EXPECT_EQ(model.exercises.current, 2);
    EXPECT_EQ(output_of([] { draw_director_frame(); }), "Solved: exercise 3, " + model.exercises.list[2].title + ".\n");
    EXPECT_EQ(write_state(), camera + "&perspective=50,1,500&angle=1&paused&exercise=3");
    // The link's car gives way to the target's.
    ASSERT_TRUE(read_state("exercise=3&angle=2&bumps=1", s, error)) << error;
    apply_state_and_exercise(s);
    EXPECT_NEAR(car_direction, 1.0f, 1e-6);
    EXPECT_EQ(bumpiness, 0.0f);
    EXPECT_TRUE(model.paused);
    EXPECT_FALSE(read_state("exercise=99", s, error));
    EXPECT_EQ(error, "State text: \"exercise\" takes the number of an exercise, from 1, not \"99\".");
}

TEST_F(Exercises, TheTasksSayWhatTheirTargetsNeed)
{
    // The first needs its far plane of 1000: at the start's 500 the road's
    // far side is cut away.
    start_exercise(0);
    camera_setup near_far = model.exercises.list[0].state.camera;
    EXPECT_EQ(near_far.far_plane, 1000);
    near_far.far_plane = 500;
    set_your_camera(near_far);
    draw_director_frame();
    EXPECT_FALSE(model.exercises.progress[0].solved);
    // View 8 with the pointer three quarters of the way to the bottom right
    // corner hovers where the helicopter exercise's target does.
    stop_exercises();
    director_state s = start_state();
    std::string error;
    ASSERT_TRUE(read_state("view=8&pointer=0.75,0.75", s, error)) << error;
    apply_state_and_exercise(s);
    output_of([] { director_keyboard('c', 0, 0); });
    const camera_setup& helicopter = model.exercises.list[8].state.camera;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(model.yours.camera.eye[i], helicopter.eye[i], 1e-3) << i;
}

TEST_F(Exercises, HTellsTheHintAndXPrintsTheShotAsAnEntryThatReadsBackToIt)
{
    EXPECT_EQ(output_of([] { director_keyboard('h', 0, 0); }),
              "Hints belong to the exercises: press 'e' to start them.\n");
    EXPECT_EQ(output_of([] { director_keyboard('x', 0, 0); }),
              "Take a camera first ('c'); then 'x' prints its shot as an exercise entry.\n");
    start_exercise(5);
    EXPECT_EQ(output_of([] { director_keyboard('h', 0, 0); }), "Hint: " + model.exercises.list[5].hint + "\n");
    EXPECT_NE(model.exercises.list[5].hint, "");

    stop_exercises();
    set_your_camera(moved(model.exercises.list[2].state.camera, 4));
    director_keyboard('f', 0, 0);
    const camera_setup mine = model.yours.drawn;
    const std::string printed = output_of([] { director_keyboard('x', 0, 0); });
    const std::string heading = "An entry for an exercises file (give it a title and a task of its own):\n";
    ASSERT_EQ(printed.rfind(heading, 0), 0u) << printed;
    const std::string entry = printed.substr(heading.size(), printed.size() - heading.size() - 1);
    EXPECT_EQ(entry.rfind("{\"title\": \"Your shot\", \"task\": \"Reproduce this shot.\", \"target\": \"camera=", 0), 0u);
    std::string error;
    ASSERT_TRUE(load_exercises("[" + entry + "]", error)) << error;
    const director_state& target = model.exercises.list[0].state;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(target.camera.eye[i], mine.eye[i]);
    EXPECT_TRUE(target.fog);
    EXPECT_TRUE(target.paused);
    EXPECT_EQ(target.angle, 1.0f);
    start_exercise(0);
    EXPECT_EQ(output_of([] { draw_director_frame(); }), "Solved: exercise 1, Your shot.\n");
    EXPECT_EQ(output_of([] { director_keyboard('h', 0, 0); }), "Exercise 1 has no hint.\n");
}

// The panel lists every exercise with what became of it: two solved, one
// whose answer was shown, which does not count.
TEST_F(Exercises, ThePanelListsTheExercisesSolved)
{
    model.exercises.progress[0].solved = true;
    model.exercises.progress[2].shown = true;
    model.exercises.progress[11].solved = true;
    output_of([] {
        start_exercise(2);
        draw_director_frame();
    });
    const std::vector<std::string> lines = texts(derived.text);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Exercises: 1 [x] 2 [ ] 3 [a] 4 [ ] 5 [ ] 6 [ ] 7 [ ] 8 [ ] 9 [ ] 10 [ ] 11 [ ] 12 [x] 13 [ ] 14 [ ] "
                        "15 [ ] 16 [ ] 17 [ ] 18 [ ] 19 [ ] 20 [ ] 21 [ ] 22 [ ] 23 [ ]  (2 of 23 solved)."),
              lines.end());
}

// The right half shows the target's picture on every frame, with the
// difference shown or not: from the target's own camera the view on the
// left is the same picture, pixel for pixel but for rounding.
TEST_F(Exercises, TheRightHalfShowsTheTargetsPictureOnEveryFrame)
{
    start_exercise(1);
    set_your_camera(model.exercises.list[1].state.camera);
    std::vector<unsigned char> left(400 * 300 * 3), right(400 * 300 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (bool difference : {false, true})
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(testing::Message() << (difference ? "difference shown" : "target alone") << ", frame " << frame);
            model.exercises.show_difference = difference;
            draw_director_frame();
            glFinish();
            glReadPixels(0, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, left.data());
            glReadPixels(400, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, right.data());
            int apart = 0;
            for (std::size_t k = 0; k < left.size(); k += 3)
                apart += std::abs(left[k] - right[k]) + std::abs(left[k + 1] - right[k + 1]) +
                             std::abs(left[k + 2] - right[k + 2]) > 24;
            EXPECT_LT(apart, 400 * 300 / 100);
            // Both halves hold the scene, not the clear colour alone.
            for (const std::vector<unsigned char>* half : {&left, &right}) {
                int scene = 0;
                for (std::size_t k = 0; k < half->size(); k += 3)
                    scene += std::abs((*half)[k] - fog[0] * 255) + std::abs((*half)[k + 1] - fog[1] * 255) +
                                 std::abs((*half)[k + 2] - fog[2] * 255) > 24;
                EXPECT_GT(scene, 400 * 300 / 4);
            }
        }
}

// The difference marks a pixel where the two pictures' colours are nearest
// to different colours of the scene (the fog's, the grass's, the road's, the
// houses' walls and roofs, the car's body, axles and wheels): so for every
// pixel of two pictures of colours at random, however many colours they
// hold and in whatever order.
TEST_F(Exercises, TheDifferenceClassesEachPixelByTheNearestColourOfTheScene)
{
    const float* scene[] = {fog, grass, road, house_wall, house_roof, car_body, car_axle, car_wheel};
    const auto nearest = [&](const unsigned char* p) {
        int best = 0;
        double least = INFINITY;
        for (int k = 0; k < 8; ++k) {
            double d = 0;
            for (int c = 0; c < 3; ++c) d += (p[c] / 255.0 - scene[k][c]) * (p[c] / 255.0 - scene[k][c]);
            if (d < least) {
                least = d;
                best = k;
            }
        }
        return best;
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<unsigned char> a(200000 * 3), b(a.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        a[k] = static_cast<unsigned char>(byte(random));
        // Every other pixel of b differs from a's in one channel alone.
        b[k] = k / 3 % 2 ? static_cast<unsigned char>(byte(random)) : a[k];
        if (k / 3 % 2 == 0 && k % 3 == k / 6 % 3) b[k] = static_cast<unsigned char>(a[k] ^ 0x40);
    }
    const std::vector<bool> difference = picture_difference(a, b);
    ASSERT_EQ(difference.size(), a.size() / 3);
    int wrong = 0, marked = 0;
    for (std::size_t k = 0; k < difference.size(); ++k) {
        wrong += difference[k] != (nearest(&a[k * 3]) != nearest(&b[k * 3]));
        marked += difference[k];
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(marked, 1000);
}
