// Questions answered with numbers: every shipped one answered right from
// the textbook's matrices worked out here, typed with the keys, its hint not
// giving the answer's numbers; a wrong
// number named with how far off it is; the tolerance held at its edge both
// ways, number by number; the planes and yes or no; what the shipped ones
// cover; the keys and the panel in a question; and the reader's refusals of
// a question it cannot take.
#include <GL/glut.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/exercises/exercises.h"
#include "director/numbers/formatted.h"

namespace {

// Takes the first three doubles of an array, so v must hold at least three. It turns the camera's
// eye, centre and up arrays into the vectors that look_at takes.
vec3 of(const double* v)
{
    return {v[0], v[1], v[2]};
}

// The stages of a question's point, worked out from the textbook's
// matrices at the question's viewport.
struct worked {
    // Eye and clip keep their fourth coordinate, as the projection and the divide need it. The
    // planes are a sorted set, so their names come out in alphabetical order and the answer typed
    // from them is the same on each run.
    double eye[4], clip[4], ndc[3], window[3];
    std::set<std::string> planes;
};

// Carries the point from the world to the eye, to clip, to NDC and to the window, each stage
// computed from the one before. The viewport gives the aspect as well as the size of the window
// coordinates. A clip w of 0 leaves ndc and window without finite values, but the planes stay
// right because they are found without dividing.
worked work_out(const exercise& e)
{
    const camera_setup& c = e.state.camera;
    // The cast keeps the fraction: 400 by 300 gives 1.333, where whole numbers would give 1.
    const double aspect = static_cast<double>(e.viewport[0]) / e.viewport[1];
    const mat4 modelview = look_at(of(c.eye), of(c.centre), of(c.up));
    // Only perspective takes the aspect; a frustum and an ortho box bring their own sides, so the
    // viewport does not change their clip coordinates.
    const mat4 projection = c.kind == projection_kind::perspective
                                ? perspective(c.fovy, aspect, c.near_plane, c.far_plane)
                            : c.kind == projection_kind::frustum
                                ? frustum(c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane)
                                : ortho(c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane);
    // The braces set the arrays to zero, which the sums below rely on as they add into them.
    worked w{};
    // The fourth coordinate is 1, so that the matrix's translation applies to the point.
    const double p[4] = {e.point.x, e.point.y, e.point.z, 1};
    // The matrices are stored column by column, as OpenGL has them: row r of column k is element k
    // * 4 + r, so the translation is in elements 12 to 14.
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) w.eye[row] += modelview[k * 4 + row] * p[k];
    // This needs all four eye coordinates finished, hence a second pass and not one loop for both
    // products.
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) w.clip[row] += projection[k * 4 + row] * w.eye[k];
    // In the perspective kinds this w is the distance in front of the eye, and so is negative for
    // a point behind it; in ortho it is 1.
    const double cw = w.clip[3];
    for (int i = 0; i < 3; ++i) w.ndc[i] = w.clip[i] / cw;
    // Maps -1..1 onto 0..width. In a viewport 200 wide an NDC x of 0 gives (0 + 1) * 200 / 2 =
    // 100. Depth goes to 0..1 in the same way.
    w.window[0] = (w.ndc[0] + 1) * e.viewport[0] / 2;
    w.window[1] = (w.ndc[1] + 1) * e.viewport[1] / 2;
    w.window[2] = (w.ndc[2] + 1) / 2;
    const char* names[3][2] = {{"left", "right"}, {"bottom", "top"}, {"near", "far"}};
    // The comparison is made in clip coordinates, before the divide, since dividing by a negative
    // w would turn the order round. A point exactly on a plane is not cut by it. Behind the eye
    // both planes of an axis can cut at once: with w = -2 and x = 0, 0 < 2 names left and 0 > -2
    // names right.
    for (int axis = 0; axis < 3; ++axis) {
        if (w.clip[axis] < -cw) w.planes.insert(names[axis][0]);
        if (w.clip[axis] > cw) w.planes.insert(names[axis][1]);
    }
    return w;
}

// The numbers of the answer worked out, in the order they are typed.
std::vector<double> answer_of(const exercise& e)
{
    const worked w = work_out(e);
    switch (e.ask) {
    case question_ask::eye:
        return {w.eye[0], w.eye[1], w.eye[2]};
    case question_ask::clip:
        return {w.clip[0], w.clip[1], w.clip[2], w.clip[3]};
    case question_ask::ndc:
        return {w.ndc[0], w.ndc[1], w.ndc[2]};
    case question_ask::window:
        return {w.window[0], w.window[1], w.window[2]};
    case question_ask::w:
        return {w.clip[3]};
    // The position is the window coordinates without the depth, so two numbers are typed.
    case question_ask::position:
        return {w.window[0], w.window[1]};
    // Questions of planes and of yes or no have no numbers. The empty list makes the loops over
    // numbers pass them by.
    default:
        return {};
    }
}

// Joins the numbers with commas, so {1, 2.5} becomes "1, 2.5". Twelve significant digits matter to
// the test of the tolerance's edge, which stands 0.001 of a tolerance from it: rounding here has
// to be smaller than that.
std::string typed_numbers(const std::vector<double>& v)
{
    std::string text;
    for (std::size_t k = 0; k < v.size(); ++k) text += formatted("%s%.12g", k ? ", " : "", v[k]);
    return text;
}

// The words of a right answer: the planes, or yes or no.
std::string typed_words(const exercise& e)
{
    const worked w = work_out(e);
    // A point is drawn exactly when no plane cuts it, so the same set answers both kinds of
    // question.
    if (e.ask == question_ask::drawn) return w.planes.empty() ? "yes" : "no";
    std::string text;
    // With far and left in the set this gives "far, left"; an empty set becomes "none" below,
    // since a question of planes still needs a word typed.
    for (const std::string& plane : w.planes) text += (text.empty() ? "" : ", ") + plane;
    return text.empty() ? "none" : text;
}

// Picks words or numbers by what the question asks, and gives the text ready for type_answer.
std::string right_answer(const exercise& e)
{
    return e.ask == question_ask::plane || e.ask == question_ask::drawn ? typed_words(e) : typed_numbers(answer_of(e));
}

// '=', the text and Enter, as the keyboard gives them; what was said.
std::string type_answer(const std::string& text)
{
    return output_of([&] {
        // '=' has to come first: it opens the typing, and without it the characters after it would
        // be taken as the director's own keys.
        director_keyboard('=', 0, 0);
        for (char c : text) director_keyboard(static_cast<unsigned char>(c), 0, 0);
        director_keyboard('\r', 0, 0);
    });
}

// The last line said.
std::string last_line(const std::string& said)
{
    // The text must not be empty and must end in a newline, which is at index end. For
    // "one\ntwo\n" end is 7 and the newline before is at 3, so the 3 characters from index 4 are
    // taken: "two". When there is no earlier newline the line starts at 0.
    const std::size_t end = said.size() - 1, start = said.rfind('\n', end - 1);
    return said.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

// Gives indexes into the list as it is loaded at the time of the call, in the list's order.
// Messages number exercises from 1, hence the n + 1 in the expected texts.
std::vector<int> shipped_questions()
{
    std::vector<int> found;
    for (std::size_t n = 0; n < model.exercises.list.size(); ++n)
        if (model.exercises.list[n].ask != question_ask::none) found.push_back(static_cast<int>(n));
    return found;
}

// Names a number by its place in the answer. A question of w alone has its one number at place 0,
// which would read x here, so the test of the tolerance names that one itself.
const char* const COORDINATES[] = {"x", "y", "z", "w"};

} // namespace

// Runs each question from start to solved with one typed answer, then answers it again. The answer
// comes from work_out and not from the program's own checking, so an error in the program's stages
// shows up as a right answer refused.
TEST_F(Exercises, EveryShippedQuestionIsAnsweredRightFromTheTextbooksMatrices)
{
    const std::vector<int> questions = shipped_questions();
    ASSERT_GE(questions.size(), 8u);
    for (int n : questions) {
        // The questions share one test, so the fixture is set up again by hand before each, and
        // none starts from the state the last one left.
        SetUp();
        const exercise e = model.exercises.list[n];
        SCOPED_TRACE(e.title);
        EXPECT_FALSE(e.hint.empty());
        for (double v : answer_of(e)) {
            // Numbers near zero are passed over: 0 prints as "0", which would be found inside a
            // harmless "10" in the hint.
            if (std::fabs(v) < 0.01) continue;
            EXPECT_EQ(e.hint.find(formatted("%.3g", v)), std::string::npos) << "the hint gives " << v;
        }
        start_exercise(n);
        EXPECT_EQ(model.yours.camera.eye[0], e.state.camera.eye[0]) << "the question's camera is yours";
        const std::string answer = right_answer(e);
        // The version is read before the typing, so that the rise checked below can come only from
        // the answer.
        const unsigned kept = model.exercises.keeping.version;
        const std::string said = type_answer(answer);
        const std::string solved = "Solved: exercise " + std::to_string(n + 1) + ", " + e.title + ".";
        EXPECT_EQ(last_line(said), solved);
        // Cuts the solved line and its newline (the - 1) off the end. What is left ends in a
        // newline again, as last_line needs, and its last line must begin with "Right: ".
        EXPECT_EQ(last_line(said.substr(0, said.size() - solved.size() - 1)).rfind("Right: ", 0), 0u) << said;
        const exercise_progress& p = model.exercises.progress[n];
        EXPECT_TRUE(p.solved);
        EXPECT_EQ(p.tries, 1);
        // The answer is kept as the text typed, character for character, not as numbers read and
        // printed again.
        EXPECT_EQ(p.answer, answer);
        // Kept with the progress, with when it was solved.
        EXPECT_FALSE(model.exercises.records[n].first_solved.empty());
        EXPECT_GT(model.exercises.keeping.version, kept);
        EXPECT_FALSE(model.answer_typing.on) << "a right answer ends the typing";
        // Answered again, it says so, and is not solved a second time.
        EXPECT_EQ(type_answer(answer).find("Solved"), std::string::npos);
        EXPECT_EQ(model.exercises.progress[n].tries, 2);
    }
}

// The shipped questions ask for every stage, w and the window position, of
// a point behind the eye too; for the planes of every kind (near, far and a
// side's) and whether a point is drawn; under each projection.
TEST_F(Exercises, TheShippedQuestionsCoverEveryStageEveryKindOfPlaneAndEveryProjection)
{
    // Gathered over all the questions first and checked after the loop, as no single question has
    // to cover more than its own part.
    std::set<question_ask> asks;
    std::set<std::string> planes;
    std::set<projection_kind> kinds;
    bool behind = false, not_drawn = false;
    for (int n : shipped_questions()) {
        const exercise e = model.exercises.list[n];
        const worked w = work_out(e);
        asks.insert(e.ask);
        kinds.insert(e.state.camera.kind);
        behind = behind || w.clip[3] < 0;
        // Planes count only from the questions that ask for them. A point cut in a question of
        // another kind would not show that its plane is ever asked for.
        if (e.ask == question_ask::plane) planes.insert(w.planes.begin(), w.planes.end());
        not_drawn = not_drawn || (e.ask == question_ask::drawn && !w.planes.empty());
    }
    for (question_ask a : {question_ask::eye, question_ask::clip, question_ask::ndc, question_ask::window,
                           question_ask::w, question_ask::position, question_ask::plane, question_ask::drawn})
        EXPECT_TRUE(asks.count(a)) << static_cast<int>(a);
    EXPECT_TRUE(planes.count("near"));
    EXPECT_TRUE(planes.count("far"));
    // One side of each pair is enough here, while near and far must each be asked.
    EXPECT_TRUE(planes.count("left") || planes.count("right"));
    EXPECT_TRUE(planes.count("bottom") || planes.count("top"));
    EXPECT_TRUE(behind) << "a point behind the eye";
    EXPECT_TRUE(not_drawn);
    // Perspective, frustum and ortho.
    EXPECT_EQ(kinds.size(), 3u);
}

// Each number of every answer of numbers, off by a little less than the
// tolerance, is right; by a little more, it is named with how far off it
// is, and the others are right.
TEST_F(Exercises, EachNumberOfAnAnswerCountsUpToTheToleranceAndNoFurther)
{
    for (int n : shipped_questions()) {
        const exercise e = model.exercises.list[n];
        const std::vector<double> answer = answer_of(e);
        if (answer.empty()) continue;
        SCOPED_TRACE(e.title);
        // Each number is moved alone, up and down, while the others stay exact, so a tolerance
        // applied to the sum or to the first number alone would be caught.
        for (std::size_t k = 0; k < answer.size(); ++k)
            for (double sign : {-1.0, 1.0}) {
                SCOPED_TRACE(formatted("%s %s", e.ask == question_ask::w ? "w" : COORDINATES[k], sign > 0 ? "up" : "down"));
                std::vector<double> typed = answer;
                SetUp();
                start_exercise(n);
                // With a tolerance of 0.5 and an answer of 100, going up, 100.4995 is typed here
                // and must solve it; 100.5005 is typed below and must not.
                typed[k] = answer[k] + sign * 0.999 * e.tolerance;
                EXPECT_EQ(last_line(type_answer(typed_numbers(typed))),
                          "Solved: exercise " + std::to_string(n + 1) + ", " + e.title + ".");
                // The first half solved the exercise, so the state is made fresh before the wrong
                // answer; otherwise the check that it is unsolved would fail.
                SetUp();
                start_exercise(n);
                typed[k] = answer[k] + sign * 1.001 * e.tolerance;
                // Builds the end of the message from the numbers left alone. For a position with x
                // off by 0.5005 it reads "x by 0.5005 is off (each may be off by 0.5); y is
                // right." Two others or more take "are", and a question of w alone has no such
                // end.
                std::string others;
                for (std::size_t i = 0; i < answer.size(); ++i)
                    if (i != k) others += std::string(others.empty() ? "" : ", ") + COORDINATES[i];
                // The distance is given without its sign, so the same text is expected for up and
                // for down.
                const std::string off = formatted("%s by %.4g", e.ask == question_ask::w ? "w" : COORDINATES[k],
                                                  1.001 * e.tolerance);
                EXPECT_EQ(last_line(type_answer(typed_numbers(typed))),
                          "Not yet: " + off + " is off (each may be off by " + formatted("%g", e.tolerance) + ")" +
                              (others.empty() ? "" : "; " + others + (answer.size() > 2 ? " are" : " is") + " right") +
                              ".");
                EXPECT_FALSE(model.exercises.progress[n].solved);
                EXPECT_TRUE(model.answer_typing.on) << "a wrong answer stays to be mended";
            }
    }
}

// Goes through the three ways of answering in turn: numbers, planes, and yes or no. Each part
// checks the exact message, both for an answer that is wrong and for one that cannot be read.
TEST_F(Exercises, AWrongAnswerSaysWhatIsWrongAndNothingIsSolved)
{
    // Gives the first shipped question of a kind, or -1 when there is none. The ASSERT_GE before
    // each part stops the test before -1 could be used as an index.
    const auto question = [](question_ask ask) {
        for (int n : shipped_questions())
            if (model.exercises.list[n].ask == ask) return n;
        return -1;
    };
    const int ndc = question(question_ask::ndc), plane = question(question_ask::plane),
              drawn = question(question_ask::drawn);
    ASSERT_GE(ndc, 0);
    start_exercise(ndc);
    const exercise e = model.exercises.list[ndc];
    std::vector<double> typed = answer_of(e);
    // Two numbers are off, one up and one down: the message lists both without signs and changes
    // to "are off", while x alone keeps "is right". The tolerance of this question must stay below
    // 0.25 for y to count as wrong.
    typed[1] += 0.25;
    typed[2] -= 0.5;
    EXPECT_EQ(last_line(type_answer(typed_numbers(typed))),
              formatted("Not yet: y by 0.25, z by 0.5 are off (each may be off by %g); x is right.", e.tolerance));
    // Too few, too many, and not a number. "1 2 3 4" shows that spaces part numbers as commas do.
    // "0x1p3" is there because the C library's strtod would read it as 8; the answer takes decimal
    // numbers alone.
    const struct {
        std::string typed, said;
    } cases[] = {
        {"1, 2", "The answer, its NDC, takes 3 numbers, x, y and z: 2 were typed."},
        {"1 2 3 4", "The answer, its NDC, takes 3 numbers, x, y and z: 4 were typed."},
        {"1, two, 3", "\"two\" is not a number: type numbers such as 40, -2.5 or 3e-2, apart by commas."},
        {"0x1p3, 0, 0", "\"0x1p3\" is not a number: type numbers such as 40, -2.5 or 3e-2, apart by commas."},
    };
    for (const auto& c : cases) {
        // Without a fresh start the tries would add up, and the second case would find 2 where 1
        // is expected.
        SetUp();
        start_exercise(ndc);
        EXPECT_EQ(last_line(type_answer(c.typed)), c.said) << c.typed;
        EXPECT_FALSE(model.exercises.progress[ndc].solved);
        EXPECT_EQ(model.exercises.progress[ndc].tries, 1) << "checked, and recorded";
    }

    // The planes: those named that do not cut it, and how many that do were
    // not named.
    ASSERT_GE(plane, 0);
    const std::set<std::string> cutting = work_out(model.exercises.list[plane]).planes;
    // The messages below say "1 plane", so they hold only for a question whose point is cut by
    // exactly one.
    ASSERT_EQ(cutting.size(), 1u);
    // A plane that is surely wrong: left, unless left is the one that cuts, and then right.
    const std::string cut = *cutting.begin(), other = cut == "left" ? "right" : "left";
    // If near cuts it, "left" is wrong twice over, once for the plane named and once for the one
    // left out, while "near, left" is wrong only for left. "none near" contradicts itself and is
    // sent back, "nearer" shows that a name must match whole, and the spaces round the last answer
    // are ignored.
    const struct {
        std::string typed, said;
    } plane_cases[] = {
        {other, "Not yet: the " + other + " plane cuts it; 1 plane you did not name cuts it."},
        {cut + ", " + other, "Not yet: the " + other + " plane cuts it."},
        {"none", "Not yet: 1 plane you did not name cuts it."},
        {"none " + cut, "Type the planes that cut it, or none."},
        {"nearer", "\"nearer\" is not a plane: type left, right, bottom, top, near or far, or none."},
        {" " + cut + " ", "Solved: exercise " + std::to_string(plane + 1) + ", " + model.exercises.list[plane].title + "."},
    };
    for (const auto& c : plane_cases) {
        SetUp();
        start_exercise(plane);
        EXPECT_EQ(last_line(type_answer(c.typed)), c.said) << c.typed;
    }

    ASSERT_GE(drawn, 0);
    // Works out which word is right so that the other can be typed; the test stays good if the
    // question's point changes.
    const bool is_drawn = work_out(model.exercises.list[drawn]).planes.empty();
    start_exercise(drawn);
    EXPECT_EQ(last_line(type_answer(is_drawn ? "no" : "yes")),
              "Not yet: a point is drawn when -w <= x, y, z <= w in its clip coordinates.");
    EXPECT_EQ(last_line(type_answer("maybe")), "Type yes or no: is it drawn?");
    EXPECT_FALSE(model.exercises.progress[drawn].solved);
}

// '=' types the answer in a question, not a value of your camera, and
// Escape stops it; 'v' and 'd' have no target to show; 'a' says the answer, which then solves
// nothing; the panel keeps a followed point's stages to itself while the
// question is open.
TEST_F(Exercises, InAQuestionTheKeysTypeTheAnswerAndTheAnswerShownSolvesNothing)
{
    // The texts below expect x, y and z and "its eye coordinates", so the first question in the
    // shipped list has to be one of eye coordinates. Putting another first breaks this test.
    const int n = shipped_questions()[0];
    const exercise e = model.exercises.list[n];
    start_exercise(n);
    EXPECT_FALSE(model.exercises.show_target);
    // Kept to show, once the typing has stopped, that the digits typed did not reach the camera.
    const double eye_x = model.yours.camera.eye[0];
    EXPECT_EQ(output_of([] { director_keyboard('=', 0, 0); }),
              "Type the answer, x, y and z: Enter checks it, Backspace deletes.\n");
    EXPECT_FALSE(model.yours.typing);
    EXPECT_EQ(output_of([] { director_keyboard('5', 0, 0); }), "answer = 5_\n");
    EXPECT_EQ(output_of([] { director_keyboard('k', 0, 0); }), "answer = 5k_\n") << "a letter is typed, not a key";
    EXPECT_EQ(model.exercises.current, n);
    // Two Backspaces (character 8) delete the k and the 5. The third, on nothing, is the one that
    // stops the typing.
    output_of([] {
        director_keyboard(8, 0, 0);
        director_keyboard(8, 0, 0);
    });
    EXPECT_EQ(output_of([] { director_keyboard(8, 0, 0); }), "Typing stopped: nothing is checked.\n");
    EXPECT_FALSE(model.answer_typing.on);
    EXPECT_EQ(model.yours.camera.eye[0], eye_x);
    // Escape stops the typing as Backspace on nothing does, and the program
    // goes on: ending it would end the tests as if they had passed, so it
    // is watched in a process of its own first.
    const auto type_and_escape = [] {
        output_of([] {
            director_keyboard('=', 0, 0);
            director_keyboard('5', 0, 0);
        });
        return output_of([] { director_keyboard(27, 0, 0); });
    };
    // In this style GoogleTest runs the test again from its start in a new process to reach the
    // statement, rather than going on from a fork of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Code 3 is reached only if Escape comes back to the caller. An assertion that ends the test
    // is needed: going on after a failure would press Escape in this process too. The empty
    // pattern accepts whatever was written to stderr.
    ASSERT_EXIT(
        {
            type_and_escape();
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EQ(type_and_escape(), "Typing stopped: nothing is checked.\n");
    EXPECT_FALSE(model.answer_typing.on);
    // Typing was stopped twice by now, and neither stop counts as a try.
    EXPECT_EQ(model.exercises.progress[n].tries, 0);

    EXPECT_EQ(output_of([] { director_keyboard('v', 0, 0); }),
              "A question has no target: the right half shows the overview; '=' types the answer.\n");
    EXPECT_EQ(output_of([] { director_keyboard('d', 0, 0); }),
              "A question has no target: the right half shows the overview; '=' types the answer.\n");
    EXPECT_FALSE(model.exercises.show_target);
    EXPECT_FALSE(model.exercises.show_difference);

    // Follows the question's own point, the case in which the panel would give the answer away.
    model.point = {true, e.point};
    draw_director_frame();
    const std::vector<std::string> open = texts(derived.text);
    EXPECT_EQ(open[0], "Point followed: its stages stay hidden while a question is open ('a' shows its answer).");
    // Only the start is compared, as the tolerance follows it and belongs to the question.
    EXPECT_EQ(open[3].rfind("Type the answer with '=': x, y and z, each within ", 0), 0u) << open[3];

    const std::vector<double> answer = answer_of(e);
    const std::string said = output_of([] { director_keyboard('a', 0, 0); });
    EXPECT_EQ(said.rfind("The answer to exercise " + std::to_string(n + 1) + ": its eye coordinates (", 0), 0u) << said;
    EXPECT_NE(said.find(formatted("%.6g, %.6g, %.6g", answer[0], answer[1], answer[2])), std::string::npos) << said;
    EXPECT_TRUE(model.exercises.progress[n].shown);
    // The panel's texts are made as a frame is drawn, so another frame is needed before they can
    // show the change.
    draw_director_frame();
    EXPECT_EQ(texts(derived.text)[0].rfind("Point followed (click for another", 0), 0u) << "the stages, now";
    // The answer is still checked and called right, but the last line is now "Right: " and no
    // "Solved" follows it.
    EXPECT_EQ(last_line(type_answer(right_answer(e))).rfind("Right: ", 0), 0u);
    EXPECT_FALSE(model.exercises.progress[n].solved) << "an answer shown solves nothing";
}

// A question's pictures are drawn at its viewport's aspect, and the window
// coordinates asked are the viewport's, whatever the window's size.
TEST_F(Exercises, AQuestionIsDrawnAndAnsweredAtItsViewportsAspect)
{
    std::string error;
    // The camera looks straight at the origin, which is also the point asked about, so its NDC x
    // and y are 0 and the answer is half the viewport: 100, 150.
    ASSERT_TRUE(load_exercises("[{\"title\": \"Q\", \"task\": \"Where?\", \"camera\": \"camera=250,0,100,0,0,0,0,0,1\", "
                               "\"point\": [0, 0, 0], \"ask\": \"position\", \"viewport\": [200, 300], "
                               "\"tolerance\": 0.5}]",
                               error))
        << error;
    for (int width : {800, 1600}) {
        director_reshape(width, HEIGHT);
        start_exercise(0);
        draw_director_frame();
        const picture_box box = view_box();
        EXPECT_EQ(box.height, row_height());
        // The box has whole pixels, so its width may be up to a pixel from the exact one; over the
        // height that is 1 / height.
        EXPECT_NEAR(static_cast<double>(box.width) / box.height, 2.0 / 3, 1.0 / box.height);
        const matrix& p = derived.captured.projection;
        // A perspective matrix has f / aspect in element 0 and f in element 5, so the second over
        // the first gives back the aspect, 200 / 300.
        EXPECT_NEAR(p[5] / p[0], 2.0 / 3, 1e-6);
        // The centre lands in the viewport's middle.
        EXPECT_EQ(last_line(type_answer("100, 150")), "Solved: exercise 1, Q.");
        // Cleared for the next width, as a question already solved does not say "Solved" again.
        model.exercises.progress[0] = exercise_progress{};
    }
}

// Feeds the reader one faulty entry at a time and compares the whole message, then gives it
// entries just inside the limits, which it must take.
TEST_F(Exercises, TheReaderRefusesAQuestionItCannotTakeInOneLine)
{
    const std::string E1 = "Exercises: entry 1, ";
    // Wraps the fields in an entry that already has its title and task, which is why each piece of
    // fields starts with a comma.
    const auto question = [](const std::string& fields) {
        return "[{\"title\": \"Q\", \"task\": \"Ask.\"" + fields + "}]";
    };
    const std::string CAMERA = ", \"camera\": \"camera=250,0,100,0,0,0,0,0,1\"", POINT = ", \"point\": [1, 2, 3]";
    const std::string ASK = ", \"ask\": \"ndc\", \"tolerance\": 0.01";
    const std::string TOLERANCE = "it takes how far each number may be off, above 0 and below 1.";
    // Each entry has one fault, so the message cannot depend on which fault is found first. The
    // limits of the tolerance are themselves refused, both 0 and 1. The point of 1e308s is finite
    // as read, but its products with the matrices overflow.
    const struct {
        std::string json, error;
    } cases[] = {
        {question(CAMERA + POINT + ASK + ", \"target\": \"camera=1,2,3,0,0,0,0,0,1\""),
         E1 + "\"target\": a question takes no target nor aspect: it asks of its camera, at its viewport's aspect."},
        {question(CAMERA + POINT + ASK + ", \"aspect\": 1.5"),
         E1 + "\"aspect\": a question takes no target nor aspect: it asks of its camera, at its viewport's aspect."},
        {question(", \"target\": \"camera=1,2,3,0,0,0,0,0,1\"" + POINT),
         E1 + "\"point\": only a question, an entry with \"ask\", takes it."},
        {question(", \"target\": \"camera=1,2,3,0,0,0,0,0,1\", \"viewport\": [400, 300]"),
         E1 + "\"viewport\": only a question, an entry with \"ask\", takes it."},
        {question(CAMERA + ", \"target\": \"camera=1,2,3,0,0,0,0,0,1\""),
         E1 + "\"camera\": only a question, an entry with \"ask\", takes it."},
        {question(POINT + ASK), E1 + "\"camera\": it is missing."},
        {question(CAMERA + ASK), E1 + "\"point\": it is missing."},
        {question(CAMERA + POINT + ", \"ask\": \"depth\""),
         E1 + "\"ask\": it takes one of eye, clip, ndc, window, w, position, plane and drawn, not \"depth\"."},
        {question(CAMERA + POINT + ", \"ask\": 3"), E1 + "\"ask\": it takes a string."},
        {question(CAMERA + POINT + ", \"ask\": \"eye\""),
         E1 + "\"tolerance\": it is missing: a question of numbers says how far each may be off."},
        {question(CAMERA + POINT + ", \"ask\": \"plane\", \"tolerance\": 0.5"),
         E1 + "\"tolerance\": a question of planes or of yes and no takes no tolerance."},
        {question(CAMERA + POINT + ", \"ask\": \"eye\", \"tolerance\": 0"), E1 + "\"tolerance\": " + TOLERANCE},
        {question(CAMERA + POINT + ", \"ask\": \"eye\", \"tolerance\": 1"), E1 + "\"tolerance\": " + TOLERANCE},
        {question(CAMERA + POINT + ", \"ask\": \"eye\", \"tolerance\": -0.01"), E1 + "\"tolerance\": " + TOLERANCE},
        {question(CAMERA + ", \"point\": [1, 2]" + ASK), E1 + "\"point\": it takes 3 numbers, [x, y, z], a point in the world."},
        {question(CAMERA + ", \"point\": [1, 2, 3, 4]" + ASK),
         E1 + "\"point\": it takes 3 numbers, [x, y, z], a point in the world."},
        {question(CAMERA + ", \"point\": \"1,2,3\"" + ASK),
         E1 + "\"point\": it takes 3 numbers, [x, y, z], a point in the world."},
        {question(CAMERA + ", \"point\": [1, \"2\", 3]" + ASK),
         E1 + "\"point\": it takes 3 numbers, [x, y, z], a point in the world."},
        {question(CAMERA + POINT + ASK + ", \"viewport\": [0, 300]"),
         E1 + "\"viewport\": it takes 2 whole numbers of pixels from 1 to 4096, [width, height]."},
        {question(CAMERA + POINT + ASK + ", \"viewport\": [400.5, 300]"),
         E1 + "\"viewport\": it takes 2 whole numbers of pixels from 1 to 4096, [width, height]."},
        {question(CAMERA + POINT + ASK + ", \"viewport\": [400, 4097]"),
         E1 + "\"viewport\": it takes 2 whole numbers of pixels from 1 to 4096, [width, height]."},
        {question(", \"camera\": \"view=3&camera=250,0,100,0,0,0,0,0,1\"" + POINT + ASK),
         E1 + "\"camera\": \"view\" is not for a question's camera, which takes camera, a projection, fog, bumps, "
              "angle, bump and paused."},
        {question(", \"camera\": \"fog=0.01\"" + POINT + ASK), E1 + "\"camera\": it must give the camera to ask of (camera=...)."},
        // The eye at the origin looking along +y: the point (5, 0, 3) lies
        // in the eye's plane, with no NDC, window coordinates nor position.
        {question(", \"camera\": \"camera=0,0,0,0,1,0,0,0,1\", \"point\": [5, 0, 3], \"ask\": \"ndc\", \"tolerance\": 0.01"),
         E1 + "\"point\": its answer cannot be computed: the point lies in the eye's plane, where clip w is 0 and there is "
              "no divide by it."},
        {question(", \"camera\": \"camera=0,0,0,0,1,0,0,0,1\", \"point\": [5, 0, 3], \"ask\": \"position\", \"tolerance\": 0.5"),
         E1 + "\"point\": its answer cannot be computed: the point lies in the eye's plane, where clip w is 0 and there is "
              "no divide by it."},
        {question(CAMERA + ", \"point\": [1e308, 1e308, 1e308], \"ask\": \"eye\", \"tolerance\": 0.01"),
         E1 + "\"point\": its answer cannot be computed: the point's clip coordinates are not finite."},
        // An exercise's own aspect, from 1 : 4 to 4 : 1.
        {"[{\"title\": \"T\", \"task\": \"Do.\", \"target\": \"camera=1,2,3,0,0,0,0,0,1\", \"aspect\": 0.2499}]",
         E1 + "\"aspect\": it takes a picture's width over its height, from 0.25 to 4."},
        {"[{\"title\": \"T\", \"task\": \"Do.\", \"target\": \"camera=1,2,3,0,0,0,0,0,1\", \"aspect\": 4.001}]",
         E1 + "\"aspect\": it takes a picture's width over its height, from 0.25 to 4."},
    };
    // Counted before the refusals: a refused text must leave the list in use as long as it was.
    const std::size_t shipped = model.exercises.list.size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(load_exercises(c.json, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(model.exercises.list.size(), shipped) << "part of a bad file was used";
    }
    // At the edges, and what the eye's plane leaves computable.
    const struct {
        std::string json;
        double tolerance, aspect;
    } taken[] = {
        {question(CAMERA + POINT + ", \"ask\": \"eye\", \"tolerance\": 0.999999"), 0.999999, 4.0 / 3},
        {question(CAMERA + POINT + ", \"ask\": \"eye\", \"tolerance\": 1e-9, \"viewport\": [4096, 1]"), 1e-9, 4096},
        {question(CAMERA + POINT + ", \"ask\": \"clip\", \"tolerance\": 0.5, \"viewport\": [1, 4096]"), 0.5, 1.0 / 4096},
        {question(", \"camera\": \"camera=0,0,0,0,1,0,0,0,1\", \"point\": [5, 0, 3], \"ask\": \"plane\""), DEFAULT_TOLERANCE,
         4.0 / 3},
        {question(", \"camera\": \"camera=0,0,0,0,1,0,0,0,1\", \"point\": [5, 0, 3], \"ask\": \"w\", \"tolerance\": 0.1"), 0.1,
         4.0 / 3},
        {"[{\"title\": \"T\", \"task\": \"Do.\", \"target\": \"camera=1,2,3,0,0,0,0,0,1\", \"aspect\": 0.25}]",
         DEFAULT_TOLERANCE, 0.25},
        {"[{\"title\": \"T\", \"task\": \"Do.\", \"target\": \"camera=1,2,3,0,0,0,0,0,1\", \"aspect\": 4}]", DEFAULT_TOLERANCE,
         4},
    };
    for (const auto& t : taken) {
        SCOPED_TRACE(t.json);
        std::string error;
        // This must end the test on failure, since the lines below would otherwise read an entry
        // left from an earlier load.
        ASSERT_TRUE(load_exercises(t.json, error)) << error;
        EXPECT_EQ(model.exercises.list[0].tolerance, t.tolerance);
        EXPECT_EQ(model.exercises.list[0].aspect, t.aspect);
    }
}
