// The exercises: the shipped ones are solved by their targets and not by
// cameras a little off; the score; files that cannot be read; showing the
// answer; the keys; an exercise in the state text.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercise_mode.h"
#include "director/state_text.h"
#include "director/your_camera.h"
#include "render/scene.h"

namespace {

// The camera moved sideways along its right axis, and turned about its up
// argument at the eye, as a learner a little off would have it.
camera_setup moved(camera_setup c, double units)
{
    const double sight[3] = {c.centre[0] - c.eye[0], c.centre[1] - c.eye[1], c.centre[2] - c.eye[2]};
    // The cross product of the line of sight and up gives the right axis: sight (0, 1, 0) with up
    // (0, 0, 1) gives (1, 0, 0).
    double right[3] = {sight[1] * c.up[2] - sight[2] * c.up[1], sight[2] * c.up[0] - sight[0] * c.up[2],
                       sight[0] * c.up[1] - sight[1] * c.up[0]};
    // Dividing by the length makes units a true distance, however far the centre is and however
    // long up is. The sight must not be parallel to up, or the length is zero and the division
    // gives no usable numbers.
    const double l = std::sqrt(right[0] * right[0] + right[1] * right[1] + right[2] * right[2]);
    // Eye and centre shift by the same amount, so the direction of sight stays as it was and a
    // negative distance moves the camera to the left.
    for (int i = 0; i < 3; ++i) {
        c.eye[i] += right[i] / l * units;
        c.centre[i] += right[i] / l * units;
    }
    return c;
}

camera_setup turned(camera_setup c, double degrees)
{
    const mat4 r = rotation(degrees, {c.up[0], c.up[1], c.up[2]});
    // The vector from eye to centre is what is rotated, not the centre itself; adding the eye back
    // below keeps the eye in place, so that the camera turns instead of circling the origin.
    const vec3 d = transform(r, {c.centre[0] - c.eye[0], c.centre[1] - c.eye[1], c.centre[2] - c.eye[2]});
    c.centre[0] = c.eye[0] + d.x;
    c.centre[1] = c.eye[1] + d.y;
    c.centre[2] = c.eye[2] + d.z;
    return c;
}

// Gives the learner's camera this setup, draws a whole frame and reads the score which that frame
// leaves in derived. Drawing has side effects: a good enough score marks the current exercise
// solved and prints a line, so the order of calls matters to the tests.
double score_of(const camera_setup& c)
{
    set_your_camera(c);
    draw_director_frame();
    return derived.score;
}

} // namespace

TEST_F(Director, EveryShippedExerciseIsSolvedByItsTargetAndNotByACameraALittleOff)
{
    // Stops here on a short list, since a loop over an empty one would pass without checking
    // anything.
    ASSERT_GE(model.exercises.list.size(), 10u);
    for (std::size_t n = 0; n < model.exercises.list.size(); ++n) {
        const exercise& e = model.exercises.list[n];
        SCOPED_TRACE(e.title);
        start_exercise(static_cast<int>(n), true);
        const camera_setup target = e.state.camera;
        EXPECT_EQ(problem_of(target).message, "");
        // Both directions are tried, because a scene may hide an error on one side that shows
        // plainly on the other.
        const struct {
            camera_setup camera;
            const char* what;
        } off[] = {{moved(target, 3), "moved 3 units"},
                   {moved(target, -3), "moved 3 units the other way"},
                   {turned(target, 3), "turned 3 degrees"},
                   {turned(target, -3), "turned 3 degrees the other way"}};
        // The near misses come before the target: the solved flag is checked after each one, and
        // the target's own frame sets it further down.
        for (const auto& o : off) {
            EXPECT_LT(score_of(o.camera), e.tolerance) << o.what;
            EXPECT_FALSE(model.exercises.progress[n].solved) << o.what;
        }
        // The list counts from 0 and the messages from 1, so entry 0 is announced as exercise 1.
        // The text must match whole, so one frame may print the line just once.
        EXPECT_EQ(output_of([&] { score_of(target); }),
                  "Solved: exercise " + std::to_string(n + 1) + ", " + e.title + ".\n");
        // Drawn in the two halves, the same picture may differ by a pixel
        // where the rasteriser rounds an edge otherwise.
        EXPECT_GT(derived.score, 0.999);
        EXPECT_TRUE(model.exercises.progress[n].solved);
        EXPECT_EQ(overview_text(derived.captured)[0], "Exercise " + std::to_string(n + 1) + " of " +
                                                  std::to_string(model.exercises.list.size()) + ": " + e.title + "  [Solved]");
    }
}

TEST_F(Director, ScoreIsOneForTheSamePictureAndFallsAsTheCameraMovesAway)
{
    start_exercise(1, true); // house 4 filling the middle third
    const camera_setup target = model.exercises.list[1].state.camera;
    double last = score_of(target);
    EXPECT_GT(last, 0.999);
    // Each camera is placed from the target, not from the previous one, and must score strictly
    // less than the one before; the first is compared with the target's own score.
    for (double units : {1.0, 3.0, 8.0, 20.0}) {
        const double score = score_of(moved(target, units));
        EXPECT_LT(score, last) << units << " units off";
        last = score;
    }
    // The score itself: two pictures of the background and grass, one of
    // them with a quarter of its grass turned to road.
    std::vector<unsigned char> a(100 * 3), b;
    // One hundred pixels of three bytes each: 0 to 49 take the background colour, 50 to 99 grass.
    for (int k = 0; k < 100; ++k) {
        const float* c = k < 50 ? fog : grass;
        // The cast cuts off the fraction, so adding a half rounds to the nearest byte: 0.5 becomes
        // 127.5, then 128.
        for (int i = 0; i < 3; ++i) a[k * 3 + i] = static_cast<unsigned char>(c[i] * 255 + 0.5f);
    }
    b = a;
    // Pixels 50 to 74 change, 25 of the 50 grass ones. Counted by pixel the pictures would agree
    // to 0.75, but the score averages over the colours, so a small area weighs as much as a large
    // one.
    for (int k = 50; k < 75; ++k)
        for (int i = 0; i < 3; ++i) b[k * 3 + i] = static_cast<unsigned char>(road[i] * 255 + 0.5f);
    std::vector<bool> difference;
    // Background 50 of 50, grass 25 of 50, road 0 of 25: (1 + 0.5 + 0) / 3.
    EXPECT_DOUBLE_EQ(picture_score(a, b, &difference), 0.5);
    // There is one flag for each pixel, not for each byte, so the 25 repainted pixels give 25 and
    // not 75.
    EXPECT_EQ(std::count(difference.begin(), difference.end(), true), 25);
    EXPECT_EQ(picture_score(a, a), 1.0);
}

TEST_F(Director, ShowingTheAnswerSetsTheTargetAndCountsAsShownNotSolved)
{
    start_exercise(4, true);
    // Starting 10 units off makes sure that the key has to move the camera; from the target itself
    // the later score would prove nothing.
    score_of(moved(model.exercises.list[4].state.camera, 10));
    EXPECT_EQ(output_of([] { director_keyboard('a', 0, 0); }),
              "The answer to exercise 5 is now your camera; the exercise counts as shown, not solved.\n");
    EXPECT_EQ(output_of([] { draw_director_frame(); }), "") << "no Solved line for a shown answer";
    // The score is still worked out and is as high as for a solved exercise, so it is the shown
    // flag that holds back the solved one.
    EXPECT_GT(derived.score, 0.999);
    EXPECT_TRUE(model.exercises.progress[4].shown);
    EXPECT_FALSE(model.exercises.progress[4].solved);
    EXPECT_EQ(overview_text(derived.captured)[0], "Exercise 5 of " + std::to_string(model.exercises.list.size()) + ": " +
                                              model.exercises.list[4].title + "  [answer shown]");
}

TEST_F(Director, KeysGoThroughTheExercisesAndShowTheTargetTheOverviewAndTheDifference)
{
    EXPECT_EQ(output_of([] { director_keyboard('e', 0, 0); }),
              "Exercise 1 of " + std::to_string(model.exercises.list.size()) + ": " + model.exercises.list[0].title + ". " +
                  model.exercises.list[0].task + "\n");
    EXPECT_TRUE(model.exercises.on);
    EXPECT_TRUE(model.yours.on);
    EXPECT_NEAR(car_direction, 1.0f, 1e-6) << "the target's car";
    EXPECT_TRUE(model.paused);
    // From the first exercise, j steps back and wraps to the last; the two k presses below step
    // forward, from the last to index 0 and then to index 1.
    output_of([] { director_keyboard('j', 0, 0); });
    EXPECT_EQ(model.exercises.current, static_cast<int>(model.exercises.list.size()) - 1) << "round to the last";
    output_of([] { director_keyboard('k', 0, 0); });
    output_of([] { director_keyboard('k', 0, 0); });
    EXPECT_EQ(model.exercises.current, 1);

    // The target on the right: the difference marks what disagrees.
    set_your_camera(moved(model.exercises.list[1].state.camera, 6));
    EXPECT_EQ(output_of([] { director_keyboard('d', 0, 0); }),
              "Difference shown: the pixels that disagree are magenta.\n");
    draw_director_frame();
    glFinish();
    std::vector<bool> difference;
    std::vector<unsigned char> left(400 * 300 * 3);
    // Rows are packed without padding, so that pixel k starts at byte k * 3 in the arrays read
    // below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, left.data());
    int marked = 0, unmarked_magenta = 0;
    std::vector<unsigned char> right(400 * 300 * 3);
    // The left half holds the learner's view and the right half the target with the marks on it,
    // each 400 by 300 pixels.
    glReadPixels(400, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, right.data());
    draw_target();
    std::vector<unsigned char> clean(400 * 300 * 3);
    // The marks cover the target's own colours, so the frame is drawn again without them to get a
    // picture that can be compared with the left half.
    model.exercises.show_difference = false;
    draw_director_frame();
    glFinish();
    glReadPixels(400, 0, 400, 300, GL_RGB, GL_UNSIGNED_BYTE, clean.data());
    // Called for its flags, not its score: they say independently which pixels ought to have been
    // marked.
    picture_score(left, clean, &difference);
    for (std::size_t k = 0; k < difference.size(); ++k) {
        // Magenta means red and blue each more than 100 above green: (255, 0, 255) passes, while a
        // grey such as (200, 200, 200) does not.
        const bool magenta = right[k * 3] > right[k * 3 + 1] + 100 && right[k * 3 + 2] > right[k * 3 + 1] + 100;
        if (difference[k]) marked += magenta;
        else unmarked_magenta += magenta;
    }
    // A floor on the count keeps the two checks below from passing on pictures that hardly differ.
    // Together those ask that each differing pixel is marked and no other is.
    EXPECT_GT(marked, 500);
    EXPECT_EQ(marked, std::count(difference.begin(), difference.end(), true));
    EXPECT_EQ(unmarked_magenta, 0);

    EXPECT_EQ(output_of([] { director_keyboard('v', 0, 0); }), "Right half: the overview.\n");
    EXPECT_EQ(output_of([] { director_keyboard('e', 0, 0); }),
              "Exercises left: the right half shows the overview.\n");
    EXPECT_FALSE(model.exercises.on);
}

TEST_F(Director, AFileThatCannotBeReadIsRefusedWithItsEntryAndField)
{
    // A complete entry without a tolerance, used to build broken files around it and, at the end,
    // to check the default.
    const std::string good = R"({"title": "T", "task": "Do it.", "target": "camera=1,2,3,0,0,0,0,0,1"})";
    // Entries are counted from 1 in the messages. Where a good entry comes before the bad one, the
    // case also shows that the good one is not kept.
    const struct {
        std::string json, error;
    } cases[] = {
        {"{}", "Exercises: the file must be a list of entries, in [ ]."},
        {"[]", "Exercises: the list is empty."},
        {"[" + good + ", 3]", "Exercises: entry 2: an entry must be an object, in { }."},
        {R"([{"title": "T", "task": "Do it."}])", "Exercises: entry 1, \"target\": it is missing."},
        {"[" + good + R"(, {"title": "T", "task": "", "target": "camera=1,2,3,0,0,0,0,0,1"}])",
         "Exercises: entry 2, \"task\": it is empty."},
        {R"([{"title": "T", "task": "Do it.", "target": "camera=1,2,3"}])",
         "Exercises: entry 1, \"target\": State text: \"camera\" takes 9 numbers: eye, centre and up, x, y and z "
         "each, not \"1,2,3\"."},
        {R"([{"title": "T", "task": "Do it.", "target": "view=3"}])",
         "Exercises: entry 1, \"target\": it must give the camera to find (camera=...)."},
        {R"([{"title": "T", "task": "Do it.", "target": "camera=1,2,3,0,0,0,0,0,1", "tolerance": 2}])",
         "Exercises: entry 1, \"tolerance\": it takes a score above 0 and at most 1."},
        {R"([{"title": "T", "task": "Do it.", "target": "camera=1,2,3,0,0,0,0,0,1", "hint": "no"}])",
         "Exercises: entry 1, \"hint\": there is no such field; an entry has title, task, target and tolerance."},
        {"[" + good + "] x", "Exercises: there is more after the list."},
        {"[" + good, "Exercises: entry 2: another entry or the end of the list, ], was expected."},
    };
    // A refused file must leave the list as it was; the count is taken before the first attempt
    // and compared after each.
    const std::size_t shipped = model.exercises.list.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh string for each case, so that a message left by an earlier one cannot pass for
        // this one.
        std::string error;
        EXPECT_FALSE(load_exercises(c.json, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(model.exercises.list.size(), shipped) << "part of a bad file was used";
    }
    // A file that can be read replaces the list instead of adding to it, hence two entries
    // afterwards. The second gives its tolerance before its target, so the fields need not follow
    // the order of the first.
    std::string error;
    ASSERT_TRUE(load_exercises("[" + good + R"(, {"title": "Second", "task": "Again.", "tolerance": 0.5,
        "target": "camera=4,5,6,0,0,0,0,0,1&fog=0.02"}])", error)) << error;
    ASSERT_EQ(model.exercises.list.size(), 2u);
    EXPECT_EQ(model.exercises.list[1].tolerance, 0.5);
    EXPECT_EQ(model.exercises.list[0].tolerance, DEFAULT_TOLERANCE);
    EXPECT_EQ(model.exercises.list[1].state.camera.eye[2], 6);
    EXPECT_TRUE(model.exercises.list[1].state.fog);
}

TEST_F(Director, AnExerciseInTheStateTextStartsItWithTheRestAsYourCamera)
{
    const camera_setup& t = model.exercises.list[2].state.camera;
    // The camera is written with shown_number, as the state text writes it, so that the same
    // string can be compared with the output of write_state below.
    const std::string camera = "camera=" + shown_number(t.eye[0]) + "," + shown_number(t.eye[1]) + "," +
                               shown_number(t.eye[2]) + "," + shown_number(t.centre[0]) + "," +
                               shown_number(t.centre[1]) + "," + shown_number(t.centre[2]) + "," +
                               shown_number(t.up[0]) + "," + shown_number(t.up[1]) + "," + shown_number(t.up[2]);
    // Reading changes a copy of the current state; the model takes it up when apply_state is
    // called.
    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("exercise=3&" + camera + "&angle=1&paused", s, error)) << error;
    apply_state(s);
    EXPECT_TRUE(model.exercises.on);
    EXPECT_EQ(model.exercises.current, 2);
    // The first frame already solves the exercise, which shows that the camera in the text became
    // the learner's and was not replaced when the exercise started.
    EXPECT_EQ(output_of([] { draw_director_frame(); }), "Solved: exercise 3, " + model.exercises.list[2].title + ".\n");
    // The text comes back in a fixed order, with the exercise last although it was given first,
    // and with the perspective, which was not given at all.
    EXPECT_EQ(write_state(), camera + "&perspective=50,1,500&angle=1&paused&exercise=3");
    // A number beyond the end of the list is refused when the text is read, before anything is
    // applied.
    EXPECT_FALSE(read_state("exercise=99", s, error));
    EXPECT_EQ(error, "State text: \"exercise\" takes the number of an exercise, from 1, not \"99\".");
}
