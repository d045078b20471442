/*
 * Checks write_bounded against descriptors that cannot take the data straight away: a full pipe,
 * /dev/full and an invalid descriptor. The pipe cases show a wait ended by a reader, by a wake
 * descriptor or by a time limit, and the rest show errors handed back through err. Each case
 * checks the returned byte count together with the error number.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "toolkit/frame/bounded_write.h"

namespace {

// A pipe whose write end is non-blocking and already full.
struct FullPipe {
    FullPipe()
    {
        EXPECT_EQ(pipe(fds), 0);
        // Must come before the filling loop, whose last write would otherwise block for good
        // instead of failing.
        fcntl(fds[1], F_SETFL, O_NONBLOCK);
        const std::string chunk(4096, 'x');
        while (write(fds[1], chunk.data(), chunk.size()) > 0) {
        }
    }
    ~FullPipe()
    {
        close(fds[0]);
        close(fds[1]);
    }
    int fds[2] = {-1, -1};
};

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(BoundedWrite, WaitsForAReaderThenWritesEverything)
{
    FullPipe full;
    const std::string text(100000, 'y');
    std::thread reader([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        char buf[65536];
        size_t got = 0;
        // The write end stays open, so the loop counts bytes rather than waiting for end of file.
        // A full pipe holds at least one 4096-byte chunk, so at least 104096 bytes pass through
        // and the loop can finish.
        while (got < 100000 + 4096) {
            const ssize_t n = read(full.fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
    });
    int err = 0;
    EXPECT_EQ(write_bounded(full.fds[1], text.data(), text.size(), -1, -1, err), text.size());
    EXPECT_EQ(err, 0);
    reader.join();
}

// A reader that never reads: the wake descriptor, or the time limit, ends the wait.
TEST(BoundedWrite, GivesUpOnTheWakeDescriptorOrTheTimeLimit)
{
    struct Case {
        const char* name;
        bool woken;
        double timeout_s;
        double at_least_s;
    };
    // A timeout of -1 sets no limit, which leaves the wake descriptor as the only way out of the
    // first wait; 0.28 tolerates a 0.3 second wait that ends slightly early.
    const Case cases[] = {{"wake descriptor readable", true, -1, 0}, {"time limit", false, 0.3, 0.28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FullPipe full;
        int wake[2];
        ASSERT_EQ(pipe(wake), 0);
        if (c.woken) {
            ASSERT_EQ(write(wake[1], "!", 1), 1);
        }
        int err = 0;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(write_bounded(full.fds[1], "row\n", 4, wake[0], c.timeout_s, err), 0u);
        EXPECT_EQ(err, EAGAIN);
        EXPECT_GE(seconds_since(start), c.at_least_s);
        EXPECT_LT(seconds_since(start), 10.0);
        close(wake[0]);
        close(wake[1]);
    }
}

TEST(BoundedWrite, OtherFailuresAreReportedAtOnce)
{
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    int err = 0;
    EXPECT_EQ(write_bounded(full, "row\n", 4, -1, -1, err), 0u);
    EXPECT_EQ(err, ENOSPC);
    close(full);
    err = 0;
    EXPECT_EQ(write_bounded(-1, "row\n", 4, -1, -1, err), 0u);
    EXPECT_EQ(err, EBADF);
}

} // namespace
