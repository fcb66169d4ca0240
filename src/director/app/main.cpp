#include <GL/glut.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "director/app/callbacks.h"
#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"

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
    std::fprintf(stderr, "viewpoint_director: %s\n", why.c_str());
    return 2;
}

// The whole of a file; false, with errno set, when it cannot be read.
bool read_file(const char* name, std::string& text)
{
    std::FILE* file = std::fopen(name, "rb");
    if (!file) return false;
    char block[4096];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, n);
    const bool failed = std::ferror(file) != 0;
    const int saved = errno;
    std::fclose(file);
    errno = saved;
    return !failed;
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
        std::string json;
        if (!read_file(file, json)) return refuse(std::string(file) + ": " + std::strerror(errno));
        if (!load_exercises(json, error)) return refuse(std::string(file) + ": " + error);
    }
    director_state state = current_state();
    if (has_text && !read_state(text, state, error)) return refuse(error);
    director_start_up(&argc, argv);
    if (has_text) apply_state_and_exercise(state);
    glutMainLoop();
    return 0;
}
