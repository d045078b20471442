#include "tests/app/expected_output.h"
#include "tests/app/program_fixture.h"
#include "tests/harness/temp_dir.h"

#include <csignal>

namespace {

using UnderWindowManager = ProgramTest;

Window parent_of(Display* display, Window w)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

// True once the window manager frames new windows: a probe window of ours gets reparented.
// (It announces itself on the root before it handles map requests.)
bool manager_frames_windows(Display* display)
{
    Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, 0, 0);
    XMapWindow(display, probe);
    XSync(display, False);
    const bool framed =
        wait_until(5, [&] { return parent_of(display, probe) != DefaultRootWindow(display); });
    XDestroyWindow(display, probe);
    XSync(display, False);
    return framed;
}

TEST_F(UnderWindowManager, ReparentedThemedWindowDrawsAndClosesCleanly)
{
    TempDir home;
    ChildProcess manager;
    ASSERT_TRUE(manager.start({"/usr/bin/openbox"}, {{"HOME", home.path()}}));
    ASSERT_TRUE(wait_until(30, [&] { return manager_frames_windows(display); })) << "openbox did not start";

    ChildProcess p;
    Window w = start(p, {"--theme", "nord"});
    ASSERT_NE(w, 0u);
    EXPECT_NE(parent_of(display, w), DefaultRootWindow(display)) << "the window manager framed the window";

    ASSERT_TRUE(wait_until(20, [&] { return p.out().size() >= header_line.size(); }));
    EXPECT_EQ(p.out().substr(0, header_line.size()), header_line);
    EXPECT_TRUE(wait_until(10, [&] { return (window_pixel(display, w, 5, 5) & 0xFFFFFF) == 0x2E3440u; }));
    EXPECT_TRUE(wait_until(10, [&] { return (window_pixel(display, w, 200, 549) & 0xFFFFFF) != 0x2E3440u; }))
        << "the Refresh button is drawn";
    close_and_expect_zero(p, w);
    EXPECT_EQ(p.err(), "");

    manager.signal(SIGTERM);
    EXPECT_TRUE(manager.wait(20));
}

} // namespace
