// The README's paths to the shipped exercises' targets, driven by their
// keys from the start: each ends on its target, argument for argument, and
// the exercise is then solved.
#include <GL/glut.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "core/console.h"
#include "director/director_fixture.h"
#include "director/exercises.h"

namespace {

// One row of the README's table. The keys are words separated by spaces, each of them handed to
// press in turn.
struct exercise_path {
    int exercise; // from 1
    std::string keys;
};

// Gives no paths when the file cannot be read or the heading is not found, so the comparison of
// sizes in the test fails instead of passing over nothing.
std::vector<exercise_path> readme_paths()
{
    std::ifstream file(README_FILE);
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    // The newline in front ties the heading to the start of a line; the + 1 below steps over it,
    // so the two getline calls skip the heading and the row of dashes.
    const std::size_t table = readme.find("\n| exercise | keys |\n");
    std::vector<exercise_path> paths;
    if (table == std::string::npos) return paths;
    std::istringstream lines(readme.substr(table + 1));
    const std::regex row(R"(\| (\d+) \| `([^`]+)` \|)");
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    // Ends at the first line that is not wholly a row. The matches point into line, so they must
    // be copied out before the next getline changes it.
    for (std::smatch m; std::getline(lines, line) && std::regex_match(line, m, row);)
        paths.push_back({std::stoi(m[1]), m[2]});
    return paths;
}

// F1 to F10, Enter and Backspace by name; any other word is its characters
// pressed one after another.
void press(const std::string& word)
{
    // F10 gives 10, so GLUT_KEY_F1 + 9. A lone F has no digit after it and is pressed as a
    // character.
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

TEST_F(Director, EveryShippedTargetIsReachedByTheReadmesPath)
{
    const std::vector<exercise_path> paths = readme_paths();
    const std::vector<exercise> shipped = shipped_exercises();
    ASSERT_EQ(paths.size(), shipped.size());
    for (std::size_t n = 0; n < paths.size(); ++n) {
        SCOPED_TRACE(paths[n].keys);
        ASSERT_EQ(paths[n].exercise, static_cast<int>(n) + 1);
        // Run again for each path, so that none starts from where the one before it ended.
        SetUp();
        output_of([&] {
            std::istringstream words(paths[n].keys);
            for (std::string word; words >> word;) press(word);
            draw_director_frame();
        });
        const camera_setup& target = shipped[n].state.camera;
        // The kinds must agree first: the count and the names of the arguments below come from the
        // target alone.
        ASSERT_EQ(model.yours.camera.kind, target.kind);
        for (int i = 0; i < argument_count(target); ++i)
            EXPECT_EQ(argument(model.yours.camera, i), argument(target, i)) << argument_name(target, i);
        EXPECT_TRUE(model.exercises.on);
        EXPECT_EQ(model.exercises.current, static_cast<int>(n));
        EXPECT_TRUE(model.exercises.progress[n].solved) << "score " << derived.score;
    }
}
