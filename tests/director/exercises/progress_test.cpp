// The exercises' progress kept in the user's state folder: written as the
// learner goes, read back by the program started afresh, a file it cannot
// read refused in one line and left as it was, fields it does not know
// passed over. Every test keeps it in a folder of its own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/desktop/progress_file.h"
#include "director/exercises/exercise_mode.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/model/camera_edits.h"
#include "director/model/routine_edits.h"
#include "director/platform/platform.h"
#include "director/state/state_fields.h"
#include "director/state/state_text.h"

namespace {

// The exercises' suite, with a state folder of its own for the progress file.
class Progress : public Exercises {
protected:
    void SetUp() override
    {
        Exercises::SetUp();
        char folder[] = "/tmp/progress_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        home = folder;
        const char* before = std::getenv("XDG_STATE_HOME");
        kept = before ? before : "";
        setenv("XDG_STATE_HOME", home.c_str(), 1);
        file = home + "/viewpoint_director/progress.json";
    }
    void TearDown() override
    {
        setenv("XDG_STATE_HOME", kept.c_str(), 1);
        EXPECT_EQ(std::system(("rm -rf " + home).c_str()), 0);
        Exercises::TearDown();
    }
    std::string home, kept, file;
};

std::string contents(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::string& name, const std::string& text)
{
    EXPECT_EQ(std::system(("mkdir -p \"$(dirname " + name + ")\"").c_str()), 0);
    std::ofstream(name, std::ios::binary) << text;
}

// The entry's key as the page and the file give it: FNV-1a, 64 bits, over
// the title, the task and the target, each with its ending zero.
std::string key_of(const exercise& e)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const std::string& part : {e.title, e.task, e.target}) {
        for (unsigned char c : part) h = (h ^ c) * 1099511628211ull;
        h = h * 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The file's line of the exercise, found by its key.
std::string entry_line(const std::string& json, const exercise& e)
{
    std::istringstream in(json);
    for (std::string line; std::getline(in, line);)
        if (line.find("\"key\": \"" + key_of(e) + "\"") != std::string::npos) return line;
    return "";
}

// Exercise n worked on with its target's camera: solved.
void solve(int n)
{
    output_of([n] {
        start_exercise(n);
        set_your_camera(model.exercises.list[n].state.camera);
        draw_director_frame();
        director_display();
    });
}

void restart(bool afresh = false)
{
    reset_state();
    model = director_model{};
    director_reshape(WIDTH, HEIGHT);
    output_of([afresh] { load_progress_file(afresh); });
}

} // namespace

TEST_F(Progress, ProgressIsWrittenAsTheLearnerGoesAndReadBackAfterARestart)
{
    restart();
    EXPECT_EQ(progress_path(), file);
    EXPECT_TRUE(contents(file).empty()) << "nothing written before there is progress";
    solve(2);
    const exercise third = model.exercises.list[2], fourth = model.exercises.list[3];
    std::string line = entry_line(contents(file), third);
    EXPECT_NE(line.find("\"number\": 3, \"title\": \"" + third.title + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"solved\": true, \"answer_shown\": false, \"best_score\": 1.000"), std::string::npos) << line;
    EXPECT_NE(line.find("\"camera\": \"camera="), std::string::npos) << line;
    std::smatch when;
    ASSERT_TRUE(std::regex_search(line, when, std::regex("\"first_solved\": \"(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ)\"")))
        << line;
    const std::string first_solved = when[1];
    // The time it was solved, in UTC, as the C library has it.
    const std::time_t now = std::time(nullptr);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%dT%H:%M", std::gmtime(&now));
    EXPECT_EQ(first_solved.substr(0, 16), expected) << "(or a minute turned over between the two)";
    // The answer looked at after: solved stays, the answer is recorded beside.
    const std::string said = output_of([] {
        director_keyboard('a', 0, 0);
        director_display();
    });
    EXPECT_NE(said.find("The answer to exercise 3 is now your camera; the exercise stays solved, its answer shown.\n"),
              std::string::npos)
        << said;
    line = entry_line(contents(file), third);
    EXPECT_NE(line.find("\"solved\": true, \"answer_shown\": true"), std::string::npos) << line;
    // The answer first: the exercise is not solved by it.
    output_of([] {
        start_exercise(3);
        director_keyboard('a', 0, 0);
        draw_director_frame();
        director_display();
    });
    line = entry_line(contents(file), fourth);
    EXPECT_NE(line.find("\"solved\": false, \"answer_shown\": true, \"best_score\": null"), std::string::npos) << line;
    EXPECT_NE(contents(file).find("\"solved\": 1,"), std::string::npos);

    restart();
    EXPECT_TRUE(model.exercises.progress[2].solved);
    EXPECT_TRUE(model.exercises.progress[2].shown);
    EXPECT_EQ(model.exercises.records[2].best_score, 1.0);
    EXPECT_EQ(model.exercises.records[2].first_solved, first_solved);
    EXPECT_EQ(model.exercises.records[2].camera.rfind("camera=", 0), 0u);
    EXPECT_FALSE(model.exercises.progress[3].solved);
    EXPECT_TRUE(model.exercises.progress[3].shown);
    // The panel says so, and where it is kept.
    output_of([] {
        start_exercise(0);
        draw_director_frame();
    });
    const std::vector<std::string> lines = texts(derived.text);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Exercises: 1 [ ] 2 [ ] 3 [x+a] 4 [a] 5 [ ] 6 [ ] 7 [ ] 8 [ ] 9 [ ] 10 [ ] 11 [ ] 12 [ ] 13 [ ] "
                        "14 [ ] 15 [ ] 16 [ ] 17 [ ] 18 [ ] 19 [ ] 20 [ ] 21 [ ] 22 [ ] 23 [ ]  (1 of 23 solved). "
                        "Progress kept in " + file + "."),
              lines.end());

    // Started afresh, it is all forgotten, and the file written anew.
    restart(true);
    EXPECT_FALSE(model.exercises.progress[2].solved);
    solve(0);
    EXPECT_EQ(entry_line(contents(file), third).find("\"solved\": true"), std::string::npos);
    EXPECT_NE(entry_line(contents(file), model.exercises.list[0]).find("\"solved\": true"), std::string::npos);
}

TEST_F(Progress, AFileItCannotReadIsRefusedInOneLineAndLeftAsItWas)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "Exercise 3: done!\n"},
        {"another form", "{\"form\": 2, \"exercises\": []}"},
        {"no form", "{\"exercises\": []}"},
        {"a key that is no string", "{\"form\": 1, \"exercises\": [{\"key\": 5, \"solved\": true, \"answer_shown\": false}]}"},
        {"solved that is no truth", "{\"form\": 1, \"exercises\": [{\"key\": \"a\", \"solved\": \"yes\", \"answer_shown\": false}]}"},
        {"a score beyond 1", "{\"form\": 1, \"exercises\": [{\"key\": \"a\", \"solved\": true, \"answer_shown\": false, "
                             "\"best_score\": 1.5}]}"},
        {"cut short", "{\"form\": 1, \"exercises\": [{\"key\": \"a\", \"solved\": true"},
        {"not UTF-8", "{\"form\": 1, \"exercises\": [], \"note\": \"\xff\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(file, c.text);
        reset_state();
        model = director_model{};
        const std::string said = output_of([] { load_progress_file(false); });
        EXPECT_EQ(said.rfind("Progress: " + file + " is not a progress file this program can read (", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("; it is left as it was."), std::string::npos) << said;
        EXPECT_FALSE(model.exercises.keeping.keeping);
        solve(1);
        EXPECT_EQ(contents(file), c.text) << "the file was changed";
    }
}

// A later form may add fields, to the file and to its entries, of any kind:
// they are passed over, and what is known is taken.
TEST_F(Progress, FieldsItDoesNotKnowArePassedOver)
{
    const exercise& e = model.exercises.list[4];
    write_file(file, "{\"form\": 1, \"written by\": {\"program\": \"later\", \"version\": [2, 1.5e3, null, true]},"
                     " \"exercises\": [{\"questions\": [{\"asked\": \"why?\", \"answered\": false}], \"key\": \"" +
                         key_of(e) + "\", \"solved\": true, \"answer_shown\": false, \"best_score\": 0.955, \"camera\": "
                                     "\"camera=1,2,3,0,0,0,0,0,1\", \"first_solved\": \"2025-01-02T03:04:05Z\", \"tries\": 7}]}");
    restart();
    EXPECT_TRUE(model.exercises.keeping.keeping);
    EXPECT_TRUE(model.exercises.progress[4].solved);
    EXPECT_EQ(model.exercises.records[4].best_score, 0.955);
    EXPECT_EQ(model.exercises.records[4].camera, "camera=1,2,3,0,0,0,0,0,1");
    EXPECT_EQ(model.exercises.records[4].first_solved, "2025-01-02T03:04:05Z");
}

// Exercises of a file of one's own have their progress of their own; the
// shipped ones' is kept beside it and comes back with them.
TEST_F(Progress, TheProgressOfOtherExercisesIsKept)
{
    restart();
    solve(2);
    const exercise third = model.exercises.list[2];
    std::string error;
    ASSERT_TRUE(load_exercises("[{\"title\": \"" + third.title + "\", \"task\": \"Another.\", \"target\": "
                               "\"camera=250,0,100,0,0,0,0,0,1\"}]",
                               error))
        << error;
    EXPECT_FALSE(model.exercises.progress[0].solved) << "another exercise of the same title";
    solve(0);
    restart();
    ASSERT_TRUE(load_exercises(SHIPPED_EXERCISES, error)) << error;
    EXPECT_TRUE(model.exercises.progress[2].solved);
    EXPECT_NE(entry_line(contents(file), third).find("\"solved\": true"), std::string::npos);
}

// A routine's exercise keeps the routine that reached its best score, as
// the state text writes it: read back, the same routine.
TEST_F(Progress, ARoutineExerciseKeepsTheRoutineThatReachedItsBest)
{
    restart();
    std::string error;
    ASSERT_TRUE(load_exercises(contents(ROUTINE_EXERCISES_FILE), error)) << error;
    const std::string answer = model.exercises.list[0].routine;
    ASSERT_FALSE(answer.empty());
    output_of([&] {
        start_exercise(0);
        EXPECT_TRUE(set_routine_text(answer, "routine")) << model.routine.problem;
        draw_director_frame();
    });
    const exercise_record& r = model.exercises.records[0];
    EXPECT_EQ(r.best_score, 1.0);
    director_state s = start_state();
    ASSERT_TRUE(read_state(r.camera, s, error)) << error << ": " << r.camera;
    EXPECT_EQ(s.routine_text, answer);
}
