#include <GL/glut.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"
#include "director/app/start_up.h"
#include "director/app/window.h"
#include "director/desktop/routine_file.h"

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

// The program's idle, and a look at the routine's file.
void idle_watching_routine()
{
    director_idle();
    reread_if_saved(glutGet(GLUT_ELAPSED_TIME));
}

} // namespace

// viewpoint_director [--state TEXT] [--exercises FILE] [--routine FILE]
// [GLUT options]: a state text, an exercises file or a routine's file that
// cannot be read ends the program before its window opens, as a bad option
// does; a routine's text that cannot run is said, and drawn once it can.
int main(int argc, char** argv)
{
    const char* text = nullptr;
    const char* file = nullptr;
    const bool has_text = option("--state", argc, argv, text);
    const bool has_file = option("--exercises", argc, argv, file);
    const char* routine_file = nullptr;
    const bool has_routine = option("--routine", argc, argv, routine_file);
    std::string error;
    if (has_file) {
        std::string json;
        if (!read_file(file, json)) return refuse(std::string(file) + ": " + std::strerror(errno));
        if (!load_exercises(json, error)) return refuse(std::string(file) + ": " + error);
    }
    director_state state = current_state();
    if (has_text && !read_state(text, state, error)) return refuse(error);
    if (has_routine && !watch_routine_file(routine_file, error)) return refuse(error);
    director_start_up(&argc, argv);
    if (has_text) enter_state(state);
    if (has_routine) {
        read_routine_file();
        glutIdleFunc(idle_watching_routine);
    }
    glutMainLoop();
    return 0;
}
