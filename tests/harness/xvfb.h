#pragma once

#include <X11/Xlib.h>

#include <string>

// A private Xvfb on a free display number, started and stopped by the test binary.
class Xvfb {
public:
    Xvfb() = default;
    // A test that ends early (a failed assertion) still stops its server.
    ~Xvfb() { stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    // depth 24 gives a TrueColor screen; width x height is the screen size. A
    // memory limit (bytes of address space, 0 for none) makes a server short
    // of memory.
    bool start(int width = 1920, int height = 1080, int depth = 24, unsigned long memory_limit = 0);
    void stop();
    const std::string& display_name() const { return display_name_; }
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    std::string display_name_;
};

// Makes every X error of the test process a test failure, with request, resource and serial.
void install_failing_x_error_handler();

// Starts one Xvfb for the whole test binary and points DISPLAY at it.
void register_xvfb_environment(int width = 1920, int height = 1080, int depth = 24);

// Opens a connection to the private server (aborts the test binary when it fails).
Display* open_test_display();
