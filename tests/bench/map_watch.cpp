// Starts a program and prints the milliseconds from its exec to the X server's
// MapNotify of its first top-level window, then its process id. With --stop the
// program is ended at once; otherwise it is left running.
// Usage: map_watch [--stop] program [argument ...]
#include <X11/Xlib.h>

#include <poll.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// How often the watcher looks whether the program has ended.
constexpr int kPollMs = 100;

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
}

int main(int argc, char **argv)
{
    int first = 1;
    const bool stop = argc > 1 && std::strcmp(argv[1], "--stop") == 0;
    if (stop)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: map_watch [--stop] program [argument ...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_watch: no X display\n");
        return 2;
    }
    // Selected before the fork, so no map of the child's can be missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        // The watcher's output carries only its own result.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    XEvent event;
    for (;;) {
        // A program that ends without a window must not hold the watcher.
        while (!XPending(display)) {
            pollfd x{ConnectionNumber(display), POLLIN, 0};
            poll(&x, 1, kPollMs);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "map_watch: %s ended without a window\n", argv[first]);
                return 1;
            }
        }
        XNextEvent(display, &event);
        // Pop-ups (tooltips, menus) are override-redirect; the window is not.
        if (event.type == MapNotify && !event.xmap.override_redirect)
            break;
    }
    std::printf("%.2f %d\n", nowMs() - start, int(child));
    std::fflush(stdout);
    if (stop) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    return 0;
}
