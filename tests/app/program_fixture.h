#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>
#include <string>
#include <vector>

#include "tests/harness/process.h"
#include "tests/harness/x_input.h"
#include "tests/harness/x_query.h"
#include "tests/harness/xvfb.h"

// The real binary on the private server, seen through its window and standard output.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override { display = open_test_display(); }
    void TearDown() override { XCloseDisplay(display); }

    // Starts faultwatch and waits for its mapped window.
    Window start(ChildProcess& p, std::vector<std::string> args, const std::map<std::string, std::string>& env = {})
    {
        args.insert(args.begin(), FAULTWATCH_BINARY);
        return start_command(p, args, env);
    }
    Window start_command(ChildProcess& p, const std::vector<std::string>& command,
                         const std::map<std::string, std::string>& env = {})
    {
        EXPECT_TRUE(p.start(command, env));
        Window w = find_window_by_title(display, "faultwatch - benchkit", 20);
        EXPECT_NE(w, 0u);
        if (w) {
            EXPECT_TRUE(wait_viewable(display, w, 20));
        }
        return w;
    }

    void close_and_expect_zero(ChildProcess& p, Window w)
    {
        send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
        ASSERT_TRUE(p.wait(30));
        EXPECT_TRUE(p.exited());
        EXPECT_EQ(p.exit_code(), 0) << p.err();
    }

    XWindowAttributes attributes(Window w)
    {
        XWindowAttributes attrs{};
        XGetWindowAttributes(display, w, &attrs);
        return attrs;
    }

    // Waits until the output holds text after the offset; the output from there on.
    std::string output_after(ChildProcess& p, size_t offset, const std::string& text, double timeout_s = 20)
    {
        wait_until(timeout_s, [&] { return p.out().find(text, offset) != std::string::npos; });
        const std::string out = p.out();
        return offset < out.size() ? out.substr(offset) : std::string();
    }

    // The pixels of a rectangle of a window or pixmap, as 0xRRGGBB; empty when unreadable.
    std::vector<unsigned> region(Drawable d, int x, int y, int width, int height)
    {
        return drawable_pixels(display, d, x, y, width, height);
    }

    Display* display = nullptr;
};
