#include <GL/glut.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"
#include "director/app/start_up.h"
#include "director/app/window.h"
#include "director/desktop/progress_file.h"
#include "director/desktop/routine_file.h"

namespace {

const char USAGE[] =
    "usage: viewpoint_director [--state TEXT] [--exercises FILE] [--routine FILE] [--progress-afresh] [GLUT options]\n"
    "Each camera view of viewpoint_drive beside its camera, seen from outside.\n"
    "  --state TEXT        start from a state text, as the key l prints it\n"
    "  --exercises FILE    work on the exercises of a JSON file, not the built-in ones\n"
    "  --routine FILE      draw the view from your camera routine in FILE, read again\n"
    "                      each time it is saved (docs/routine.md)\n"
    "  --progress-afresh   start the exercises' progress anew, not from the user's\n"
    "                      state folder (where it is kept)\n"
    "  --help              print this and exit\n"
    "  --version           print the version and exit\n"
    "GLUT's options: -display DISPLAY, -geometry WxH+X+Y, -iconic, -direct,\n"
    "-indirect, -gldebug, -sync. The keys are printed at start; see\n"
    "viewpoint_director(6).\n";

// GLUT's own options, handed to glutInit: those that take a value, then those
// that take none.
const char* const GLUT_VALUED[] = {"-display", "-geometry"};
const char* const GLUT_FLAGS[] = {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"};

template <std::size_t N>
bool one_of(const char* arg, const char* const (&names)[N])
{
    for (const char* name : names)
        if (std::strcmp(arg, name) == 0) return true;
    return false;
}

int refuse(const std::string& why)
{
    std::fprintf(stderr, "viewpoint_director: %s\n", why.c_str());
    return 2;
}

struct command_line {
    const char* state = nullptr;
    const char* exercises = nullptr;
    const char* routine = nullptr;
    bool progress_afresh = false;
};

// One of the director's options and where its value goes.
struct own_option {
    const char* name;
    const char** value;
};

// Whether arg is the option, as "NAME" (its value the next argument) or
// "NAME=VALUE".
bool named(const char* arg, const char* name)
{
    const std::size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}

// Takes the director's own options out of argv and leaves GLUT's there. -1
// to go on, or the status to end with: 0 for --help and --version, 2 for an
// argument that neither the director nor GLUT takes, or an option without its
// value.
int read_command_line(int& argc, char** argv, command_line& line)
{
    const own_option owns[] = {{"--state", &line.state}, {"--exercises", &line.exercises}, {"--routine", &line.routine}};
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("viewpoint_director %s\n", VIEWPOINT_VERSION);
            return 0;
        }
        if (std::strcmp(arg, "--progress-afresh") == 0) {
            line.progress_afresh = true;
            continue;
        }
        const own_option* own = nullptr;
        for (const own_option& o : owns)
            if (named(arg, o.name)) own = &o;
        if (own) {
            if (const char* joined = std::strchr(arg, '=')) *own->value = joined + 1;
            else if (i + 1 < argc) *own->value = argv[++i];
            else return refuse(std::string(arg) + " needs a value");
        } else if (one_of(arg, GLUT_VALUED)) {
            if (i + 1 >= argc) return refuse(std::string(arg) + " needs a value");
            argv[kept++] = argv[i];
            argv[kept++] = argv[++i];
        } else if (one_of(arg, GLUT_FLAGS)) {
            argv[kept++] = argv[i];
        } else {
            const bool option = arg[0] == '-';
            return refuse((option ? "unknown option: " : "unexpected argument: ") + std::string(arg) +
                          " (viewpoint_director --help lists the options)");
        }
    }
    argc = kept;
    argv[kept] = nullptr;
    return -1;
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

// A look at the routine's file four times a second, on a timer of its own
// so that a still director stays idle; a routine read again is drawn.
void look_at_routine_file(int)
{
    if (reread_if_saved(glutGet(GLUT_ELAPSED_TIME))) glutPostRedisplay();
    glutTimerFunc(ROUTINE_FILE_POLL_MS, look_at_routine_file, 0);
}

} // namespace

// viewpoint_director [--state TEXT] [--exercises FILE] [--routine FILE]
// [--progress-afresh] [GLUT options]: a state text, an exercises file or a
// routine's file that cannot be read ends the program before its window
// opens, as a bad option does; a routine's text that cannot run is said, and
// drawn once it can. The exercises' progress is kept in the user's state
// folder; --progress-afresh starts it anew.
int main(int argc, char** argv)
{
    command_line line;
    const int status = read_command_line(argc, argv, line);
    if (status >= 0) return status;
    std::string error;
    if (line.exercises) {
        std::string json;
        if (!read_file(line.exercises, json)) return refuse(std::string(line.exercises) + ": " + std::strerror(errno));
        if (!load_exercises(json, error)) return refuse(std::string(line.exercises) + ": " + error);
    }
    director_state state = current_state();
    if (line.state && !read_state(line.state, state, error)) return refuse(error);
    if (line.routine && !watch_routine_file(line.routine, error)) return refuse(error);
    director_start_up(&argc, argv);
    glutWindowStatusFunc(director_window_status);
    load_progress_file(line.progress_afresh);
    if (line.state) apply_state_and_exercise(state);
    if (line.routine) {
        read_routine_file();
        glutTimerFunc(ROUTINE_FILE_POLL_MS, look_at_routine_file, 0);
    }
    glutMainLoop();
    return 0;
}
