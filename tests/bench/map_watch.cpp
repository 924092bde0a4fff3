// Starts a program and prints the milliseconds from its exec to the X server's
// MapNotify of its first top-level window, then its process id, then the
// milliseconds from its exec to its first paint: the first drawing into the
// window (XDamage) that leaves its centre no longer black, the colour of a
// window nothing has drawn into on the private Xvfb. With --stop the program is
// ended once painted; otherwise it is left running.
// Usage: map_watch [--stop] program [argument ...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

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

bool centrePainted(Display *display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage *image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool painted = XGetPixel(image, 0, 0) != 0;
    XDestroyImage(image);
    return painted;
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
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "map_watch: the X server has no DAMAGE extension\n");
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
    double mapped = 0;
    Window window = 0;
    for (;;) {
        // A program that ends without a window or a paint must not hold the watcher.
        while (!XPending(display)) {
            pollfd x{ConnectionNumber(display), POLLIN, 0};
            poll(&x, 1, kPollMs);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "map_watch: %s ended before its window was painted\n", argv[first]);
                return 1;
            }
        }
        XNextEvent(display, &event);
        // Pop-ups (tooltips, menus) are override-redirect; the window is not.
        if (window == 0 && event.type == MapNotify && !event.xmap.override_redirect) {
            mapped = nowMs() - start;
            window = event.xmap.window;
            // The program paints only once it has the Expose this map sent it:
            // watching from here misses nothing but a paint already done.
            XDamageCreate(display, window, XDamageReportNonEmpty);
            if (centrePainted(display, window))
                break;
        } else if (window != 0 && event.type == damageEvent + XDamageNotify) {
            if (centrePainted(display, window))
                break;
            XDamageSubtract(display, reinterpret_cast<const XDamageNotifyEvent &>(event).damage, None, None);
        }
    }
    std::printf("%.2f %d %.2f\n", mapped, int(child), nowMs() - start);
    std::fflush(stdout);
    if (stop) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    return 0;
}
