#pragma once

#include <cstddef>

// Writes size bytes to fd, which may be non-blocking. While fd cannot take
// more, waits for it with poll: until the wake descriptor becomes readable (a
// stop, or the window closing), or until timeout_s has passed when it is not
// negative. Returns the bytes written; on a short count err holds why (EAGAIN
// when the wait was given up).
size_t write_bounded(int fd, const void* data, size_t size, int wake_fd, double timeout_s, int& err);

// The same through a socket that may be blocking and shared: each send asks
// not to wait and raises no SIGPIPE.
size_t send_bounded(int fd, const void* data, size_t size, int wake_fd, double timeout_s, int& err);
