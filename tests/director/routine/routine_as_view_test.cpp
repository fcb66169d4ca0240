// Your routine is stepped, traced, listed and swapped as a view's routine is:
// a view's routine taken as text gives, at every step, the panel's lines the
// view's own gives (but for the line naming it), the same view and the same
// right half, the point's trace and the matrices among them. The key R
// takes it; a view's key leaves it. Calls the views never make (a scale, a
// push, a pop) are steps of their own, with the modelview each leaves.
#include <GL/glut.h>

#include <cstring>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/model/routine_edits.h"
#include "director/routine/view_routines.h"

namespace {

// The panel's lines but for the one that names the routine, the view and
// the right half of the frame drawn at a step.
struct step_drawn {
    std::vector<std::string> lines;
    std::vector<unsigned char> view, right;
};

step_drawn at_step(int step)
{
    model.step = step;
    step_drawn d;
    const std::vector<unsigned char> all = frame_pixels();
    for (const std::string& line : texts(derived.text))
        if (line.rfind("View ", 0) != 0 && line.rfind("Your routine, from ", 0) != 0) d.lines.push_back(line);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 800; ++x)
            for (int c = 0; c < 3; ++c)
                (x < 400 ? d.view : d.right).push_back(all[(static_cast<std::size_t>(y) * 800 + x) * 3 + c]);
    return d;
}

} // namespace

TEST_F(Routine, TheKeyTakesTheViewsRoutineAsTextAndAViewsKeyLeavesIt)
{
    view = 5;
    const std::string said = output_of([] { director_keyboard('R', 0, 0); });
    EXPECT_TRUE(model.routine.on);
    EXPECT_EQ(model.routine.text, view_routine_text(5, false));
    EXPECT_NE(said.find("gluLookAt(25, 5, height,"), std::string::npos) << said;
    model.reduced_routine = true;
    output_of([] { director_keyboard('R', 0, 0); });
    EXPECT_EQ(model.routine.text, view_routine_text(5, true));
    output_of([] { director_special(GLUT_KEY_F2, 0, 0); });
    EXPECT_FALSE(model.routine.on);
    EXPECT_EQ(view, 1);
    // In a camera's exercise, your camera draws.
    output_of([] { start_exercise(0); });
    EXPECT_EQ(output_of([] { director_keyboard('R', 0, 0); }),
              "In a camera's exercise your camera draws the view; 'e' leaves it.\n");
    EXPECT_FALSE(model.routine.on);
    EXPECT_TRUE(model.yours.on);
}

TEST_F(Routine, StepsTraceMatricesAndTheSwappedOrderAsTheViewsOwnRoutine)
{
    for (int v : {0, 3, 4, 6, 8}) {
        for (bool swapped : {false, true}) {
            SetUp();
            ASSERT_TRUE(apply_text("angle=1.1&pointer=0.3,-0.2&matrices&point=10,20,0&view=" + std::to_string(v)));
            model.swapped_order = swapped;
            frame_pixels();
            const int calls = static_cast<int>(derived.captured.calls.size());
            std::vector<step_drawn> own;
            for (int k = 0; k <= calls; ++k) own.push_back(at_step(k));
            model.step = 0;
            take_view_routine(v, false);
            for (int k = 0; k <= calls; ++k) {
                SCOPED_TRACE("view " + std::to_string(v) + (swapped ? " swapped" : "") + ", step " + std::to_string(k));
                const step_drawn text = at_step(k);
                EXPECT_EQ(text.lines, own[k].lines);
                EXPECT_TRUE(text.view == own[k].view) << "the view";
                EXPECT_TRUE(text.right == own[k].right) << "the right half";
            }
            EXPECT_EQ(static_cast<int>(derived.captured.calls.size()), calls);
        }
    }
}

TEST_F(Routine, AScaleAPushAndAPopAreStepsWithTheModelviewEachLeaves)
{
    ASSERT_TRUE(set_routine_text("glMatrixMode(GL_PROJECTION); glLoadIdentity();\n"
                                 "gluPerspective(50, aspect, 1, 500);\n"
                                 "glMatrixMode(GL_MODELVIEW); glLoadIdentity();\n"
                                 "gluLookAt(250, 0, 100,  0, 0, 0,  0, 0, 1);\n"
                                 "glPushMatrix();\n"
                                 "glScalef(2, 2, 0.5);\n"
                                 "draw_scenery();\n"
                                 "glPopMatrix();\n"
                                 "glLoadIdentity();\n"
                                 "glTranslatef(0, 0, -50);\n"
                                 "draw_car();\n",
                                 "routine"));
    frame_pixels();
    const std::vector<camera_call>& calls = derived.captured.calls;
    const call_kind kinds[] = {call_kind::look_at, call_kind::push, call_kind::scale, call_kind::draw_scenery,
                               call_kind::pop, call_kind::load_identity, call_kind::translate, call_kind::draw_car};
    ASSERT_EQ(calls.size(), sizeof kinds / sizeof kinds[0]);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].kind, kinds[i]) << i;
    const mat4 looked = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
    mat4 scale = identity();
    scale[0] = 2;
    scale[5] = 2;
    scale[10] = 0.5;
    const mat4 scaled = multiply(looked, scale);
    const mat4 after[] = {looked, looked, scaled, scaled, looked, identity(), translation({0, 0, -50}),
                          translation({0, 0, -50})};
    for (std::size_t i = 0; i < calls.size(); ++i)
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(calls[i].after[k], after[i][k], 1e-4 * (1 + std::fabs(after[i][k]))) << i;
    EXPECT_DOUBLE_EQ(calls[2].args[0], 2);
    EXPECT_DOUBLE_EQ(calls[2].args[2], 0.5);
    const std::vector<std::string> lines = texts(derived.text);
    const auto has = [&](const std::string& line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    };
    EXPECT_TRUE(has(" 2 glPushMatrix(): keeps eye coordinates, as gluLookAt left it"));
    EXPECT_TRUE(has(" 3 glScalef(2, 2, 0.5): in eye coordinates, as gluLookAt left it"));
    EXPECT_TRUE(has(" 4 draw_scenery(): in the world frame"));
    EXPECT_TRUE(has(" 5 glPopMatrix(): back to eye coordinates, as gluLookAt left it"));
    EXPECT_TRUE(has(" 6 glLoadIdentity(): back to eye coordinates"));
    EXPECT_TRUE(has(" 8 draw_car(): in the car's frame"));
}

// What runs but draws poorly is drawn, and said: the eye inside a house (its
// walls and under its roof, whose ridge runs along y), nothing of the scene in
// the volume; and nothing said of a sound picture.
TEST_F(Routine, APoorPictureIsDrawnAndSaid)
{
    const std::string head = "glMatrixMode(GL_PROJECTION); glLoadIdentity(); gluPerspective(50, aspect, 1, 500);\n"
                             "glMatrixMode(GL_MODELVIEW); glLoadIdentity();\n";
    const std::string drawn = "\ndraw_scenery(); draw_car();\n";
    const std::string inside = "The eye is inside house 4, at (40, 120): the picture shows its walls from within.";
    const std::string nothing = "Nothing of the scene is in the viewing volume: the picture shows the background alone.";
    const struct {
        const char* look;
        std::string said;
    } cases[] = {
        {"gluLookAt(40, 120, 5,  40, 200, 5,  0, 0, 1);", inside},
        {"gluLookAt(49.9, 110.1, 9.9,  40, 200, 5,  0, 0, 1);", inside},
        {"gluLookAt(45, 120, 12.4,  40, 200, 5,  0, 0, 1);", inside},   // under the roof: 10 + 0.5 (10 - 5)
        {"gluLookAt(45, 120, 12.6,  40, 200, 5,  0, 0, 1);", ""},       // over it
        {"gluLookAt(50.1, 120, 5,  40, 200, 5,  0, 0, 1);", ""},        // beside the wall
        {"gluLookAt(0, 0, -50,  0, 0, -100,  0, 1, 0);", nothing},
        {"gluLookAt(0, 0, 600,  0, 0, 700,  0, 1, 0);", nothing},
        {"gluLookAt(250, 0, 100,  0, 0, 0,  0, 0, 1);", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(set_routine_text(head + c.look + drawn, "routine")) << model.routine.problem;
        frame_pixels();
        const std::vector<std::string> lines = texts(derived.text);
        bool said_inside = false, said_nothing = false;
        for (const std::string& line : lines) {
            said_inside = said_inside || line == inside;
            said_nothing = said_nothing || line == nothing;
        }
        EXPECT_EQ(said_inside, c.said == inside) << c.look;
        EXPECT_EQ(said_nothing, c.said == nothing) << c.look;
    }
}
