/*
 * Gives a test binary its own X server. The server picks a free display number and reports it
 * through a pipe; the environment object puts that name in DISPLAY before the tests run, so
 * open_test_display needs no argument, and stops the server after them. The error handler it
 * installs turns X errors into test failures, where Xlib's default handler would end the process.
 */
#include <gtest/gtest.h>

#include "tests/harness/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

bool Xvfb::start(int width, int height, int depth, unsigned long memory_limit)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    std::string fd_text = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // Set between fork and exec, the limit binds the server alone and not the test binary.
        const rlimit limit{memory_limit, memory_limit};
        if (memory_limit)
            setrlimit(RLIMIT_AS, &limit);
        execlp("Xvfb", "Xvfb", "-displayfd", fd_text.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0",
               screen.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, a server that dies early ends the pipe, and the read
    // below returns 0 instead of waiting out the poll.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    // The server writes its number and a newline, so a 7 becomes display :7. The 20 s limit
    // applies to each byte, not to the whole line.
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    // No digits means the server died or stayed silent; stop reaps the child in either case.
    if (number.empty()) {
        stop();
        return false;
    }
    display_name_ = ":" + number;
    return true;
}

// SIGTERM, and SIGKILL when the server has not gone after 10 s: a server stuck
// in its shutdown must not hold the test binary past its timeout.
void Xvfb::stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        bool gone = false;
        for (int i = 0; i < 1000 && !gone; ++i) {
            gone = waitpid(pid_, nullptr, WNOHANG) == pid_;
            if (!gone)
                usleep(10000);
        }
        if (!gone) {
            std::fprintf(stderr, "Xvfb %d did not end on SIGTERM within 10 s; killing it\n", pid_);
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Makes a second stop, as from the destructor after TearDown, do nothing.
    pid_ = -1;
}

namespace {

int failing_error_handler(Display* display, XErrorEvent* error)
{
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    ADD_FAILURE() << "X error: " << text << ", request " << static_cast<int>(error->request_code) << "."
                  << static_cast<int>(error->minor_code) << ", resource 0x" << std::hex << error->resourceid << std::dec
                  << ", serial " << error->serial;
    return 0;
}

class XvfbEnvironment : public testing::Environment {
public:
    XvfbEnvironment(int width, int height, int depth) : width_(width), height_(height), depth_(depth) {}
    void SetUp() override
    {
        if (!server_.start(width_, height_, depth_)) {
            std::fprintf(stderr, "cannot start Xvfb\n");
            std::exit(1);
        }
        setenv("DISPLAY", server_.display_name().c_str(), 1);
        install_failing_x_error_handler();
    }
    void TearDown() override { server_.stop(); }

private:
    int width_;
    int height_;
    int depth_;
    Xvfb server_;
};

} // namespace

void install_failing_x_error_handler()
{
    XSetErrorHandler(failing_error_handler);
}

void register_xvfb_environment(int width, int height, int depth)
{
    // GoogleTest takes ownership of the environment, so it is not deleted here.
    testing::AddGlobalTestEnvironment(new XvfbEnvironment(width, height, depth));
}

Display* open_test_display()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the private display %s\n", std::getenv("DISPLAY"));
        std::abort();
    }
    return display;
}
