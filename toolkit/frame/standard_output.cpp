#include "toolkit/frame/standard_output.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Written by the main thread, read by whichever thread ends the process.
std::atomic<bool> output_lost{false};

} // namespace

void flush_standard_output()
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return;
    const int why = errno;
    std::clearerr(stdout);
    if (why == EPIPE)
        return;
    if (!output_lost.exchange(true))
        std::fprintf(stderr, "error: cannot write standard output: %s\n", std::strerror(why ? why : EIO));
}

bool standard_output_intact()
{
    return !output_lost.load();
}
