// The answers' paths to the shipped exercises (docs/exercises.md), driven by
// their keys from the start: each camera exercise's ends on its target,
// argument for argument, each question's on its answer typed, and the
// exercise is then solved.
#include <GL/glut.h>

#include <fstream>
#include <sstream>

#include "core/console.h"
#include "director/director_fixture.h"
#include "director/exercises/exercises.h"
#include "director/frame/frame.h"
#include "director/input/input.h"

namespace {

struct exercise_path {
    int exercise; // from 1
    std::string keys;
};

// A row of the table, "| N | `keys` |", and nothing else.
bool table_row(const std::string& line, exercise_path& path)
{
    std::size_t digits = 2;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (line.compare(0, 2, "| ") != 0 || digits == 2 || line.compare(digits, 4, " | `") != 0) return false;
    const std::size_t keys = digits + 4, end = line.find('`', keys);
    if (end == std::string::npos || end == keys || line.compare(end, std::string::npos, "` |") != 0) return false;
    path = {std::stoi(line.substr(2, digits - 2)), line.substr(keys, end - keys)};
    return true;
}

std::vector<exercise_path> answer_paths()
{
    std::ifstream file(ANSWERS_FILE);
    std::stringstream text;
    text << file.rdbuf();
    const std::string answers = text.str();
    const std::size_t table = answers.find("\n| exercise | keys |\n");
    std::vector<exercise_path> paths;
    if (table == std::string::npos) return paths;
    std::istringstream lines(answers.substr(table + 1));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    exercise_path path;
    while (std::getline(lines, line) && table_row(line, path)) paths.push_back(path);
    return paths;
}

// F1 to F10, Enter and Backspace by name; any other word is its characters
// pressed one after another.
void press(const std::string& word)
{
    if (word.size() > 1 && word[0] == 'F' && std::isdigit(static_cast<unsigned char>(word[1]))) {
        director_special(GLUT_KEY_F1 + std::stoi(word.substr(1)) - 1, 0, 0);
    } else if (word == "Enter") {
        director_keyboard('\r', 0, 0);
    } else if (word == "Backspace") {
        director_keyboard(8, 0, 0);
    } else {
        for (char key : word) director_keyboard(static_cast<unsigned char>(key), 0, 0);
    }
}

} // namespace

TEST_F(Exercises, EveryShippedTargetIsReachedByItsAnswersPath)
{
    const std::vector<exercise_path> paths = answer_paths();
    const std::vector<exercise> shipped = shipped_exercises();
    ASSERT_EQ(paths.size(), shipped.size());
    for (std::size_t n = 0; n < paths.size(); ++n) {
        SCOPED_TRACE(paths[n].keys);
        ASSERT_EQ(paths[n].exercise, static_cast<int>(n) + 1);
        SetUp();
        output_of([&] {
            std::istringstream words(paths[n].keys);
            for (std::string word; words >> word;) press(word);
            draw_director_frame();
        });
        const camera_setup& target = shipped[n].state.camera;
        ASSERT_EQ(model.yours.camera.kind, target.kind);
        for (int i = 0; i < argument_count(target) && shipped[n].ask == question_ask::none; ++i)
            EXPECT_EQ(argument(model.yours.camera, i), argument(target, i)) << argument_name(target, i);
        EXPECT_TRUE(model.exercises.on);
        EXPECT_EQ(model.exercises.current, static_cast<int>(n));
        EXPECT_TRUE(model.exercises.progress[n].solved) << "score " << derived.score;
    }
}
