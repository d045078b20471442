#include "toolkit/frame/bounded_write.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "toolkit/frame/clock.h"

namespace {

// Waits until fd can be written; false when the wake descriptor or the
// deadline came first.
bool wait_writable(int fd, int wake_fd, bool bounded, const timespec& deadline)
{
    for (;;) {
        int timeout_ms = -1;
        if (bounded) {
            const double remaining = seconds_until(deadline);
            if (remaining <= 0)
                return false;
            timeout_ms = remaining * 1000 >= INT_MAX ? INT_MAX : static_cast<int>(remaining * 1000) + 1;
        }
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_fd, POLLIN, 0}};
        const int ready = poll(fds, 2, timeout_ms);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return false;
        // An error or hang-up on fd is writable too: the next write says what it is.
        if (fds[0].revents)
            return true;
        if (fds[1].revents)
            return false;
    }
}

ssize_t plain_write(int fd, const char* bytes, size_t size)
{
    return ::write(fd, bytes, size);
}

// Without waiting whatever the socket's own flags (it may be shared with
// another process), and without SIGPIPE.
ssize_t socket_send(int fd, const char* bytes, size_t size)
{
    return ::send(fd, bytes, size, MSG_DONTWAIT | MSG_NOSIGNAL);
}

size_t put_bounded(ssize_t (*put)(int, const char*, size_t), int fd, const void* data, size_t size, int wake_fd,
                   double timeout_s, int& err)
{
    const char* bytes = static_cast<const char*>(data);
    const bool bounded = timeout_s >= 0;
    const timespec deadline = monotonic_deadline(bounded ? timeout_s : 0);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = put(fd, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        // A write that takes nothing of a regular file means the disk is full.
        const int why = n < 0 ? errno : ENOSPC;
        if (why == EINTR || (why == EAGAIN && wait_writable(fd, wake_fd, bounded, deadline)))
            continue;
        err = why;
        break;
    }
    return done;
}

} // namespace

size_t write_bounded(int fd, const void* data, size_t size, int wake_fd, double timeout_s, int& err)
{
    return put_bounded(plain_write, fd, data, size, wake_fd, timeout_s, err);
}

size_t send_bounded(int fd, const void* data, size_t size, int wake_fd, double timeout_s, int& err)
{
    return put_bounded(socket_send, fd, data, size, wake_fd, timeout_s, err);
}
