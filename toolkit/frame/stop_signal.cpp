/*
 * Turns a stop signal into a flag, a byte on a self-pipe for a polling thread, and a semaphore
 * post for a thread that has no descriptor to wait on. The handler skips the pipe or the semaphore
 * while it has not been set up.
 */
#include "toolkit/frame/stop_signal.h"

#include <fcntl.h>
#include <poll.h>
#include <semaphore.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>

#include "toolkit/frame/clock.h"

namespace {

constexpr double poll_cap_s = 2147483.0;
// Longest wait turned into a deadline; far beyond any interval, and keeps an
// infinite interval from overflowing the clock arithmetic.
constexpr double longest_wait_s = 1e9;

} // namespace

std::atomic<int> stop_requested{0};
std::atomic<bool> main_ending{false};
int wake_pipe[2] = {-1, -1};

namespace {

sem_t stop_semaphore;
std::atomic<bool> semaphore_open{false};

// The byte is never read back: the pipe stays readable from then on.
void wake_worker()
{
    if (wake_pipe[1] >= 0) {
        const char byte = 1;
        ssize_t written = write(wake_pipe[1], &byte, 1);
        (void)written;
    }
}

} // namespace

void on_stop_signal(int)
{
    // write and sem_post may change errno, which the interrupted code may be about to read.
    const int saved_errno = errno;
    // Stored before the wake-ups, so a thread roused by either finds the flag set.
    stop_requested.store(1);
    wake_worker();
    if (semaphore_open.load())
        sem_post(&stop_semaphore);
    errno = saved_errno;
}

void announce_main_ending()
{
    main_ending.store(true);
    wake_worker();
}

void create_wake_pipe()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    // A full pipe must never block the handler.
    fcntl(fds[1], F_SETFL, O_NONBLOCK);
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    wake_pipe[0] = fds[0];
    wake_pipe[1] = fds[1];
}

void install_stop_handlers()
{
    std::signal(SIGTERM, on_stop_signal);
    std::signal(SIGINT, on_stop_signal);
    std::signal(SIGHUP, on_stop_signal);
    std::signal(SIGPIPE, on_stop_signal);
}

void wait_for_wake(int fd, double seconds)
{
    // A fixed deadline keeps repeated interruptions from stretching the wait.
    const timespec deadline = monotonic_deadline(std::min(seconds, longest_wait_s));
    for (;;) {
        double remaining = seconds_until(deadline);
        if (remaining <= 0)
            return;
        // The added millisecond keeps poll from returning before the deadline: 0.0004 s gives 1,
        // not 0. Above the cap, the milliseconds might not fit an int.
        int timeout_ms = remaining > poll_cap_s ? INT_MAX : static_cast<int>(remaining * 1000) + 1;
        // poll ignores a negative descriptor, so with -1 this is a plain timed sleep.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeout_ms) < 0 && errno == EINTR)
            continue;
        return;
    }
}

bool open_stop_semaphore()
{
    // Raised after sem_init succeeds, so the handler cannot post an uninitialised semaphore.
    if (!semaphore_open.load() && sem_init(&stop_semaphore, 0, 0) == 0)
        semaphore_open.store(true);
    return semaphore_open.load();
}

void wait_for_stop_post()
{
    while (sem_wait(&stop_semaphore) != 0 && errno == EINTR) {
    }
}
