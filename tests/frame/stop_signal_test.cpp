#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "toolkit/frame/stop_signal.h"

namespace {

// A waiting thread is woken by the signal and sees the flag: no data race
// between the handler and the reader (the ThreadSanitizer build runs this).
TEST(StopSignal, WakesAWaitingThreadThatSeesTheFlag)
{
    create_wake_pipe();
    install_stop_handlers();
    ASSERT_GE(wake_pipe[0], 0);
    int seen = 0;
    double waited_s = 0;
    std::thread waiter([&] {
        const auto start = std::chrono::steady_clock::now();
        while (!stop_requested.load())
            wait_for_wake(wake_pipe[0], 60);
        waited_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seen = stop_requested.load();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(getpid(), SIGHUP);
    waiter.join();
    EXPECT_EQ(seen, 1);
    EXPECT_LT(waited_s, 30.0);
}

TEST(StopSignal, HandlerKeepsErrno)
{
    create_wake_pipe();
    ASSERT_GE(wake_pipe[1], 0);
    // A full pipe makes the handler's write fail with EAGAIN.
    const char byte = 0;
    while (write(wake_pipe[1], &byte, 1) == 1) {
    }
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        install_stop_handlers();
        errno = EDOM;
        raise(sig);
        EXPECT_EQ(errno, EDOM) << sig;
        EXPECT_EQ(stop_requested.load(), 1);
        stop_requested.store(0);
    }
}

} // namespace
