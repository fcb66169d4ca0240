// Time from starting viewpoint_drive to its first frame on screen: the
// moment the window's centre pixel shows the grass of the distant view.
//
//   viewpoint_first_frame PROGRAM [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

Window find_window(Display* display, Window under)
{
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, "An OpenGL Window") == 0) found = children[i];
            XFree(name);
        }
        if (!found) found = find_window(display, children[i]);
    }
    if (children) XFree(children);
    return found;
}

// Grass is (0, 204, 25) in 8-bit colour.
bool shows_grass(Display* display, Window window)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 200, 150, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return ((p >> 16) & 0xff) < 8 && ((p >> 8) & 0xff) > 195 && (p & 0xff) > 15 && (p & 0xff) < 35;
}

int ignore_errors(Display*, XErrorEvent*)
{
    return 0; // the window may vanish or not be mapped yet while we look
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: viewpoint_first_frame PROGRAM [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 10;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "viewpoint_first_frame: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            execl(argv[1], argv[1], static_cast<char*>(nullptr));
            _exit(127);
        }
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            const Window w = find_window(display, DefaultRootWindow(display));
            seen = w && shows_grass(display, w);
            if (!seen) usleep(500);
        }
        if (seen) ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        if (!seen) {
            std::fprintf(stderr, "viewpoint_first_frame: no first frame within 30 s\n");
            return 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("time to first frame of %s over %d starts: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", argv[1],
                runs, ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
