#include <GL/glut.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "director/director.h"
#include "director/exercise_mode.h"
#include "director/state_text.h"

namespace {

// The value of --NAME VALUE or --NAME=VALUE, taken out of the command line.
bool option(const char* name, int& argc, char** argv, const char*& value)
{
    const std::size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const bool apart = std::strcmp(argv[i], name) == 0 && i + 1 < argc;
        const bool joined = std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '=';
        if (!apart && !joined) continue;
        value = apart ? argv[i + 1] : argv[i] + n + 1;
        const int taken = apart ? 2 : 1;
        for (int k = i; k + taken <= argc; ++k) argv[k] = argv[k + taken];
        argc -= taken;
        return true;
    }
    return false;
}

int refuse(const std::string& why)
{
    std::cerr << "viewpoint_director: " << why << std::endl;
    return 2;
}

} // namespace

// viewpoint_director [--state TEXT] [--exercises FILE] [GLUT options]: a
// state text or an exercises file that cannot be read ends the program
// before its window opens, as a bad option does.
int main(int argc, char** argv)
{
    const char* text = nullptr;
    const char* file = nullptr;
    const bool has_text = option("--state", argc, argv, text);
    const bool has_file = option("--exercises", argc, argv, file);
    std::string error;
    if (has_file) {
        std::ifstream in(file, std::ios::binary);
        if (!in.is_open()) return refuse(std::string(file) + ": " + std::strerror(errno));
        std::ostringstream json;
        json << in.rdbuf();
        if (!load_exercises(json.str(), error)) return refuse(std::string(file) + ": " + error);
    }
    director_state state = current_state();
    if (has_text && !read_state(text, state, error)) return refuse(error);
    director_start_up(&argc, argv);
    if (has_text) apply_state(state);
    glutMainLoop();
    return 0;
}
