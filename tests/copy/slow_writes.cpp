// LD_PRELOAD shim: every call that changes a file waits SLOW_WRITES_US
// microseconds first (a rename or a new link SLOW_RENAMES_US), so that a test can kill a copy
// part-way at will.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace {
// Descriptors 0, 1 and 2 are standard input, output and error; writes to them are not slowed, so a
// test's messages come out at once.
constexpr int FirstNonStandardDescriptor = 3;

long micros(const char *variable)
{
    // A variable that is unset gives 0, no delay; atol also gives 0 for text that is not a number.
    const char *value = std::getenv(variable);
    return value ? std::atol(value) : 0L;
}

void sleepFor(long delay)
{
    if (delay > 0)
        ::usleep(useconds_t(delay));
}

// Every write and removal.
void slowDown()
{
    // Static, so the environment is read once, on the first call; later changes to the variable
    // have no effect.
    static const long delay = micros("SLOW_WRITES_US");
    sleepFor(delay);
}

// A rename, the step that puts a whole copy in place, can be given longer.
void slowRename()
{
    // Renames and new links use this separate delay, so a test can hold the step that puts a whole
    // copy in place longer than each write.
    static const long delay = micros("SLOW_RENAMES_US");
    sleepFor(delay);
}

template<typename Function>
Function next(const char *name)
{
    // RTLD_NEXT finds the next definition after this library's, the C library's, so each wrapper
    // can call through to the real function.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}
}

extern "C" {
ssize_t write(int fd, const void *bytes, size_t size)
{
    // Looked up once per wrapper, on its first call.
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (fd >= FirstNonStandardDescriptor)
        slowDown();
    return real(fd, bytes, size);
}

ssize_t sendfile(int to, int from, off_t *offset, size_t size)
{
    static const auto real = next<ssize_t (*)(int, int, off_t *, size_t)>("sendfile");
    // Unlike write, no descriptor check: every sendfile is slowed.
    slowDown();
    return real(to, from, offset, size);
}

ssize_t copy_file_range(int from, off64_t *fromOffset, int to, off64_t *toOffset, size_t size, unsigned flags)
{
    static const auto real =
        next<ssize_t (*)(int, off64_t *, int, off64_t *, size_t, unsigned)>("copy_file_range");
    // Kernel copies made with copy_file_range bypass write, so they are slowed here as well.
    slowDown();
    return real(from, fromOffset, to, toOffset, size, flags);
}

int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    slowRename();
    return real(from, to);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    slowRename();
    return real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags)
{
    static const auto real = next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    slowRename();
    return real(fromFolder, from, toFolder, to, flags);
}

int link(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("link");
    slowRename();
    return real(from, to);
}

int unlink(const char *name)
{
    static const auto real = next<int (*)(const char *)>("unlink");
    // Removals count as changes and wait SLOW_WRITES_US.
    slowDown();
    return real(name);
}

int unlinkat(int folder, const char *name, int flags)
{
    static const auto real = next<int (*)(int, const char *, int)>("unlinkat");
    slowDown();
    return real(folder, name, flags);
}
}
