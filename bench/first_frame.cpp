// Time from starting a program to its first frame on screen: the moment the
// centre of its view shows the grass of the distant view. Each program is
// started with Mesa's shader cache empty (cold: a fresh cache directory per
// start, so every shader is compiled) and kept (warm: one directory, filled
// by a start that is not counted). The programs take turns, cold then warm,
// so that a change in the machine's load touches them alike; each median is
// also given as a ratio to the first program's.
//
//   viewpoint_first_frame RUNS PROGRAM...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Where each window's view shows grass in its first frame, from the top
// left: viewpoint_drive's 400 x 300 window at its centre; the director's
// 400 x 300 view at the bottom left of 800 x 480, below the 180 rows of its
// panel. The director's window is titled as viewpoint_drive's until its
// start-up renames it, before any frame; its panel is white there.
struct probe {
    const char* title;
    int x, y;
};
const probe probes[] = {{"An OpenGL Window", 200, 150}, {"Viewpoint Director", 200, 330}};

Window find_window(Display* display, Window under, const probe** found_probe)
{
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            for (const probe& p : probes)
                if (std::strcmp(name, p.title) == 0) {
                    found = children[i];
                    *found_probe = &p;
                }
            XFree(name);
        }
        if (!found) found = find_window(display, children[i], found_probe);
    }
    if (children) XFree(children);
    return found;
}

// Grass is (0, 204, 25) in 8-bit colour.
bool shows_grass(Display* display, Window window, const probe& at)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return ((p >> 16) & 0xff) < 8 && ((p >> 8) & 0xff) > 195 && (p & 0xff) > 15 && (p & 0xff) < 35;
}

int ignore_errors(Display*, XErrorEvent*)
{
    return 0; // the window may vanish or not be mapped yet while we look
}

// Milliseconds from fork to the first frame of program, its shader cache in
// cache_dir; negative when none came within 30 s.
double first_frame(Display* display, const char* program, const std::string& cache_dir)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        unsetenv("MESA_SHADER_CACHE_DISABLE");
        setenv("MESA_SHADER_CACHE_DIR", cache_dir.c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        const probe* at = nullptr;
        const Window w = find_window(display, DefaultRootWindow(display), &at);
        seen = w && shows_grass(display, w, *at);
        if (!seen) usleep(500);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return seen ? ms : -1;
}

std::string fresh_dir()
{
    char name[] = "/tmp/viewpoint_shader_cache_XXXXXX";
    return mkdtemp(name) ? name : "";
}

void remove_dir(const std::string& dir)
{
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const char* base_name(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

struct timings {
    std::vector<double> cold, warm;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: viewpoint_first_frame RUNS PROGRAM...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int programs = argc - 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "viewpoint_first_frame: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    std::vector<timings> times(programs);
    std::vector<std::string> warm_dirs;
    for (int i = 0; i < programs; ++i) {
        warm_dirs.push_back(fresh_dir());
        first_frame(display, argv[2 + i], warm_dirs.back()); // fills the kept cache
    }
    bool failed = false;
    for (int r = 0; r < runs && !failed; ++r) {
        for (int i = 0; i < programs && !failed; ++i) {
            const std::string cold_dir = fresh_dir();
            const double cold = first_frame(display, argv[2 + i], cold_dir);
            remove_dir(cold_dir);
            const double warm = first_frame(display, argv[2 + i], warm_dirs[i]);
            times[i].cold.push_back(cold);
            times[i].warm.push_back(warm);
            failed = cold < 0 || warm < 0;
            if (failed) std::fprintf(stderr, "viewpoint_first_frame: no first frame of %s within 30 s\n", argv[2 + i]);
        }
    }
    for (const std::string& dir : warm_dirs) remove_dir(dir);
    if (failed) return 1;

    std::printf("Time to first frame over %d starts each, in ms: median (fastest to slowest); shader cache empty "
                "(cold) and kept (warm); ratio of medians to %s's\n\n",
                runs, base_name(argv[2]));
    std::printf("| program | cold | warm | cold/warm | cold ratio | warm ratio |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    const double cold0 = median(times[0].cold), warm0 = median(times[0].warm);
    for (int i = 0; i < programs; ++i) {
        std::vector<double>& cold = times[i].cold;
        std::vector<double>& warm = times[i].warm;
        std::sort(cold.begin(), cold.end());
        std::sort(warm.begin(), warm.end());
        std::printf("| %s | %.0f (%.0f to %.0f) | %.0f (%.0f to %.0f) | %.2f | %.2f | %.2f |\n",
                    base_name(argv[2 + i]), median(cold), cold.front(), cold.back(), median(warm),
                    warm.front(), warm.back(), median(cold) / median(warm), median(cold) / cold0,
                    median(warm) / warm0);
    }
    return 0;
}
