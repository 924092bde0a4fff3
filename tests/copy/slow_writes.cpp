// LD_PRELOAD shim: every call that changes a file waits SLOW_WRITES_US
// microseconds first, so that a test can kill a copy part-way at will.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace {
constexpr int FirstNonStandardDescriptor = 3;

void slowDown()
{
    static const long micros = [] {
        const char *value = std::getenv("SLOW_WRITES_US");
        return value ? std::atol(value) : 0L;
    }();
    if (micros > 0)
        ::usleep(useconds_t(micros));
}

template<typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}
}

extern "C" {
ssize_t write(int fd, const void *bytes, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (fd >= FirstNonStandardDescriptor)
        slowDown();
    return real(fd, bytes, size);
}

ssize_t sendfile(int to, int from, off_t *offset, size_t size)
{
    static const auto real = next<ssize_t (*)(int, int, off_t *, size_t)>("sendfile");
    slowDown();
    return real(to, from, offset, size);
}

ssize_t copy_file_range(int from, off64_t *fromOffset, int to, off64_t *toOffset, size_t size, unsigned flags)
{
    static const auto real =
        next<ssize_t (*)(int, off64_t *, int, off64_t *, size_t, unsigned)>("copy_file_range");
    slowDown();
    return real(from, fromOffset, to, toOffset, size, flags);
}

int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    slowDown();
    return real(from, to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags)
{
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    slowDown();
    return real(fromFolder, from, toFolder, to, flags);
}

int unlinkat(int folder, const char *name, int flags)
{
    static const auto real = next<int (*)(int, const char *, int)>("unlinkat");
    slowDown();
    return real(folder, name, flags);
}
}
