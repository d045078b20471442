// Preloaded into the program by tests that need a slow or hung file system:
//   FW_SLOW_WRITE=PART:MS  each write() to a descriptor whose path holds PART
//                          first waits MS milliseconds;
//   FW_HANG_OPEN=PATH      open() of exactly PATH never returns.
// Built without sanitizers; everything else goes to the next definition.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

void sleep_ms(long ms)
{
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

bool slow_descriptor(int fd, long& ms)
{
    const char* setting = std::getenv("FW_SLOW_WRITE");
    const char* colon = setting ? std::strrchr(setting, ':') : nullptr;
    if (!colon)
        return false;
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    const size_t part = static_cast<size_t>(colon - setting);
    if (part == 0 || !memmem(target, static_cast<size_t>(n), setting, part))
        return false;
    ms = std::atol(colon + 1);
    return true;
}

void hang_if_asked(const char* path)
{
    const char* hang = std::getenv("FW_HANG_OPEN");
    if (hang && path && std::strcmp(hang, path) == 0)
        for (;;)
            pause();
}

template <typename Fn>
Fn next(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);

int open_next(const char* path, int flags, va_list args)
{
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    hang_if_asked(path);
    return next<OpenFn>("open")(path, flags, mode);
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size)
{
    long ms = 0;
    if (slow_descriptor(fd, ms))
        sleep_ms(ms);
    return next<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const int fd = open_next(path, flags, args);
    va_end(args);
    return fd;
}

// The same function on a 64-bit system.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
}
