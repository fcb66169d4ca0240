/*
 * Tries the display DISPLAY names and, if it does not open, forks a child that becomes Xvfb and
 * reads the number it chose from a pipe. The server's pid is shared with the exit handler that
 * ends it. DISPLAY changes last, so a failed start leaves it alone.
 */
#include "private_display.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

pid_t server = 0;

void stop_server()
{
    // With pid 0, kill would signal this process's whole group.
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = 0;
}

bool display_opens()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    Display* display = XOpenDisplay(name);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

// The child's side: Xvfb, which writes its display's number to the pipe
// and ends when this process does, however it ends.
[[noreturn]] void run_server(int write_end, pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before the prctl call sends no signal, so its pid is compared here.
    if (getppid() != parent) _exit(1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const std::string fd = std::to_string(write_end);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
}

} // namespace

bool private_display_if_needed(std::string& why)
{
    if (display_opens()) return true;
    why = "no display: DISPLAY is unset or cannot be opened, and no Xvfb started (apt-get install xvfb)";
    int ends[2];
    if (pipe(ends) != 0) return false;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        run_server(ends[1], parent);
    }
    // With this copy open, read would never see the pipe end if Xvfb died without writing.
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return false;
    }
    server = child;
    std::atexit(stop_server);
    std::string number;
    char c;
    while (read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) {
        stop_server();
        return false;
    }
    // A server that writes 99 gives :99.
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}
