// Starts a program on the X display and reports, on one line, the
// milliseconds from its start to its first top-level window of some size
// being mapped (wine maps a window of no size, the task-bar button's, as one
// pixel), then its resident and its peak resident memory in KiB once it has
// settled; then ends it. It only listens to the X server, so that it slows
// down neither the program nor, under wine, the wineserver.
// usage: startup_probe SETTLE_MS PROGRAM [ARGS...]
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A field of /proc/PID/status in KiB: "VmRSS:" resident, "VmHWM:" its peak.
long statusKiB(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::strtol(line.c_str() + field.size(), nullptr, 10);
    return -1;
}

bool hasSomeSize(Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes(display, window, &attributes) && attributes.width > 1 &&
        attributes.height > 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 64;
    }
    // A window that is gone before it is asked about is not the one.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    // Map events of every top-level window.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    const auto elapsed = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    // The window, or the program's end or a minute without a window, said.
    for (bool mapped = false; !mapped;) {
        while (!mapped && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            mapped = event.type == MapNotify && hasSomeSize(display, event.xmap.window);
        }
        if (mapped)
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr,
                         "startup_probe: %s ended (wait status %d) before it mapped a window\n",
                         argv[2], status);
            return 1;
        }
        if (elapsed() > 60000) {
            std::fprintf(stderr, "startup_probe: no window from %s in a minute\n", argv[2]);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        pollfd connection {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    const double milliseconds = elapsed();
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[1])));
    const long rss = statusKiB(pid, "VmRSS:");
    const long peak = statusKiB(pid, "VmHWM:");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %ld\n", milliseconds, rss, peak);
    return 0;
}
