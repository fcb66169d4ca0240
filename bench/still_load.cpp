// How much of a processor viewpoint_director takes when nothing moves: its
// processor time over a few seconds with no input, the car paused, in an
// exercise (whose car stands still), and driving in a window covered by
// another, against driving in sight.
//
//   viewpoint_still_load SECONDS DIRECTOR
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The processor time of a process so far, user and system, in seconds.
double processor_seconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the name, which is in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stoull(field);
        if (i == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t start(const char* director, const char* state)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execl(director, director, "--state", state, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// A window over the whole screen, which covers every other.
Window cover(Display* display)
{
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = BlackPixel(display, DefaultScreen(display));
    const Window w = XCreateWindow(display, DefaultRootWindow(display), 0, 0, DisplayWidth(display, 0),
                                   DisplayHeight(display, 0), 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(display, w);
    XFlush(display);
    return w;
}

// The share of a processor the director took over `seconds`, once it has
// started (a second, which its start-up takes at most).
double share(const char* director, const char* state, double seconds, Display* covering)
{
    const pid_t pid = start(director, state);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Window covered = 0;
    if (covering) {
        covered = cover(covering);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const double before = processor_seconds(pid);
    const auto begun = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double used = processor_seconds(pid) - before;
    const double passed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (covered) {
        XDestroyWindow(covering, covered);
        XFlush(covering);
    }
    return used / passed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: viewpoint_still_load SECONDS DIRECTOR\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "viewpoint_still_load: no X display\n");
        return 1;
    }
    const struct {
        const char* name;
        const char* state;
        bool covered;
    } cases[] = {{"driving, in sight", "view=0", false},
                 {"paused", "view=0&paused", false},
                 {"in an exercise, its car still", "exercise=2", false},
                 {"driving, covered by another window", "view=0", true}};
    std::printf("Processor time of viewpoint_director with no input, over %g s:\n\n", seconds);
    std::printf("| director | share of one processor |\n|---|---:|\n");
    for (const auto& c : cases)
        std::printf("| %s | %.1f %% |\n", c.name, 100.0 * share(argv[2], c.state, seconds, c.covered ? display : nullptr));
    XCloseDisplay(display);
    return 0;
}
