// The exercises of a routine to write (exercises/routines.json): each is
// solved by its answer and by another routine that draws the same picture,
// and not by the answer with the scene's values written as the numbers they
// have now, which is right at this place of the car and the pointer alone.
// The routine exercises' entries read as the others, and a routine that
// cannot run is refused where it stands.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/exercises/routine_score.h"
#include "director/model/routine_edits.h"
#include "director/routine/routine_run.h"

namespace {

std::string file_text(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The text with each of the scene's names written as the number it has now.
std::string at_this_place_only(std::string text)
{
    const scene_values now = current_values();
    for (int i = 0; i < ROUTINE_VALUE_COUNT; ++i) {
        const std::string name = ROUTINE_VALUES[i];
        char number[40];
        std::snprintf(number, sizeof number, "(%.17g)", now.v[i]);
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const bool word = (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))) &&
                              !std::isalnum(static_cast<unsigned char>(text[at + name.size()])) &&
                              text[at + name.size()] != '_';
            if (word) text.replace(at, name.size(), number);
        }
    }
    return text;
}

double score_with(const std::string& text)
{
    EXPECT_TRUE(set_routine_text(text, "routine")) << model.routine.problem;
    frame_pixels();
    return derived.score;
}

} // namespace

TEST_F(Routine, EachRoutineExerciseIsSolvedByItsAnswerAndNotByOneRightAtOnePlace)
{
    std::string error;
    ASSERT_TRUE(load_exercises(file_text(ROUTINE_EXERCISES_FILE), error)) << error;
    ASSERT_GE(model.exercises.list.size(), 4u);
    for (std::size_t n = 0; n < model.exercises.list.size(); ++n) {
        const exercise e = model.exercises.list[n];
        SCOPED_TRACE(e.title);
        ASSERT_FALSE(e.routine.empty());
        output_of([&] { start_exercise(static_cast<int>(n)); });
        EXPECT_TRUE(model.routine.on);
        EXPECT_FALSE(model.yours.on);
        frame_pixels();
        EXPECT_LT(derived.score, e.tolerance) << "the start solves it";

        const std::string once = at_this_place_only(e.routine);
        ASSERT_NE(once, e.routine);
        const double one_place = score_with(once);
        const std::vector<unsigned char> here = view_pixels();
        EXPECT_LT(one_place, 0.5) << once;

        const std::string said = output_of([&] { EXPECT_EQ(score_with(e.routine), 1.0); });
        EXPECT_EQ(said, "Solved: exercise " + std::to_string(n + 1) + ", " + e.title + ".\n");
        EXPECT_TRUE(model.exercises.progress[n].solved);
        EXPECT_TRUE(view_pixels() == here) << "right at this place, the one-place routine draws the answer's picture";
    }
}

// The score compares pictures, not texts: the roof's camera placed in the
// world, from the car's place and direction, solves it too; and a camera one
// unit off does not.
TEST_F(Routine, ARoutineOfAnotherTextButTheSamePictureSolvesIt)
{
    std::string error;
    ASSERT_TRUE(load_exercises(file_text(ROUTINE_EXERCISES_FILE), error)) << error;
    output_of([] { start_exercise(1); });
    ASSERT_EQ(model.exercises.list[1].title, "Write it: on the roof");
    const std::string head = "glMatrixMode(GL_PROJECTION); glLoadIdentity(); gluPerspective(60, aspect, 1, 600);\n"
                             "glMatrixMode(GL_MODELVIEW); glLoadIdentity();\n";
    // The car's frame: x ahead along (cos d, -sin d), as the car is turned
    // by -d about z.
    const std::string world = head +
        "gluLookAt(car_x_pos - 3 * cos(car_direction), car_y_pos + 3 * sin(car_direction), car_z_pos + 5,\n"
        "          car_x_pos + 20 * cos(car_direction), car_y_pos - 20 * sin(car_direction), car_z_pos + 1,  0, 0, 1);\n"
        "draw_scenery();\nglTranslatef(car_x_pos, car_y_pos, car_z_pos);\n"
        "glRotatef(degrees(car_direction), 0, 0, -1);\ndraw_car();\n";
    EXPECT_GE(score_with(world), 0.99);
    EXPECT_GE(derived.score, model.exercises.list[1].tolerance);
    const std::string off = head + "gluLookAt(-3, 1, 5,  20, 0, 1,  0, 0, 1);\ndraw_car();\n"
                                   "glRotatef(degrees(car_direction), 0, 0, 1);\n"
                                   "glTranslatef(-car_x_pos, -car_y_pos, 0);\ndraw_scenery();\n";
    EXPECT_LT(score_with(off), model.exercises.list[1].tolerance);
}

TEST_F(Routine, AnExercisesRoutineThatCannotRunIsRefusedWhereItStands)
{
    std::string error;
    EXPECT_FALSE(load_exercises("[{\"title\": \"T\", \"task\": \"Do.\", \"routine\": \"draw_car();\", \"target\": "
                                "\"paused\"}]",
                                error));
    EXPECT_EQ(error, "Exercises: entry 1, \"routine\": it cannot run: 1:1: draw_car() draws in the modelview the last "
                     "frame left: glMatrixMode(GL_MODELVIEW) and glLoadIdentity() first.");
    EXPECT_FALSE(load_exercises("[{\"title\": \"T\", \"task\": \"Do.\", \"target\": \"paused\"}]", error));
    EXPECT_EQ(error, "Exercises: entry 1, \"target\": it must give the camera to find (camera=...).");
}
