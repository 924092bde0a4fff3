// Preloaded into a test (LD_PRELOAD): appends the name of every file the
// process asks to open, one a line, to the file named by OPEN_WATCH_LOG once
// the test has set it. A test then proves which files were never opened.
// With OPEN_WATCH_RESOLVED set too, it appends instead the real path of every
// file an open succeeded on, so that names opened relative to a folder, and
// links, show where they led.
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
constexpr size_t MaxLine = 4096;
std::atomic<int> logFile{-1};

void append(const char *path)
{
    int log = logFile.load();
    if (log < 0) {
        const char *name = std::getenv("OPEN_WATCH_LOG");
        if (!name)
            return;
        // The system call itself: the wrappers below would record the log.
        const int opened = int(syscall(SYS_openat, AT_FDCWD, name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
        if (opened < 0)
            return;
        int expected = -1;
        if (!logFile.compare_exchange_strong(expected, opened)) {
            close(opened);
            log = expected;
        } else {
            log = opened;
        }
    }
    // One write a line, so that lines from several threads do not mix.
    char line[MaxLine];
    const size_t length = strnlen(path, MaxLine - 1);
    std::memcpy(line, path, length);
    line[length] = '\n';
    const ssize_t written = write(log, line, length + 1);
    (void)written;
}

bool resolvedOnly()
{
    return std::getenv("OPEN_WATCH_RESOLVED") != nullptr;
}

// The name asked for, unless the resolved paths are watched.
void record(const char *path)
{
    if (path && !resolvedOnly())
        append(path);
}

// What an open returned; the real path of a file it opened, when those are watched.
int recordOpened(int descriptor)
{
    if (descriptor < 0 || !resolvedOnly())
        return descriptor;
    char target[MaxLine];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length > 0) {
        target[length] = '\0';
        append(target);
    }
    return descriptor;
}

FILE *recordOpened(FILE *file)
{
    if (file)
        recordOpened(fileno(file));
    return file;
}

// A name relative to an open folder is recorded as a path inside that folder.
void recordAt(int folder, const char *path)
{
    if (!path || folder == AT_FDCWD || path[0] == '/') {
        record(path);
        return;
    }
    char link[MaxLine / 2];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
    char full[MaxLine];
    const ssize_t length = readlink(link, full, sizeof full / 2);
    if (length <= 0) {
        record(path);
        return;
    }
    std::snprintf(full + length, sizeof full - size_t(length), "/%s", path);
    record(full);
}

template<typename Function>
Function real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(arguments, int)) : 0;
}
}

#define WATCH_OPEN(NAME)                                                                                            \
    extern "C" int NAME(const char *path, int flags, ...)                                                           \
    {                                                                                                              \
        va_list arguments;                                                                                         \
        va_start(arguments, flags);                                                                                \
        const mode_t mode = modeOf(flags, arguments);                                                              \
        va_end(arguments);                                                                                         \
        record(path);                                                                                              \
        static const auto next = real<int (*)(const char *, int, ...)>(#NAME);                                     \
        return recordOpened(next(path, flags, mode));                                                              \
    }

#define WATCH_OPENAT(NAME)                                                                                          \
    extern "C" int NAME(int folder, const char *path, int flags, ...)                                              \
    {                                                                                                              \
        va_list arguments;                                                                                         \
        va_start(arguments, flags);                                                                                \
        const mode_t mode = modeOf(flags, arguments);                                                              \
        va_end(arguments);                                                                                         \
        recordAt(folder, path);                                                                                    \
        static const auto next = real<int (*)(int, const char *, int, ...)>(#NAME);                                \
        return recordOpened(next(folder, path, flags, mode));                                                      \
    }

WATCH_OPEN(open)
WATCH_OPEN(open64)
WATCH_OPENAT(openat)
WATCH_OPENAT(openat64)

// The fortified forms the compiler calls where it knows the flags.
extern "C" int __open_2(const char *path, int flags)
{
    record(path);
    static const auto next = real<int (*)(const char *, int)>("__open_2");
    return recordOpened(next(path, flags));
}

extern "C" int __open64_2(const char *path, int flags)
{
    record(path);
    static const auto next = real<int (*)(const char *, int)>("__open64_2");
    return recordOpened(next(path, flags));
}

extern "C" int __openat_2(int folder, const char *path, int flags)
{
    recordAt(folder, path);
    static const auto next = real<int (*)(int, const char *, int)>("__openat_2");
    return recordOpened(next(folder, path, flags));
}

extern "C" FILE *fopen(const char *path, const char *mode)
{
    record(path);
    static const auto next = real<FILE *(*)(const char *, const char *)>("fopen");
    return recordOpened(next(path, mode));
}

extern "C" FILE *fopen64(const char *path, const char *mode)
{
    record(path);
    static const auto next = real<FILE *(*)(const char *, const char *)>("fopen64");
    return recordOpened(next(path, mode));
}
