#include "tests/app/expected_output.h"
#include "tests/app/program_fixture.h"
#include "tests/harness/temp_dir.h"

#include <csignal>

namespace {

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
    const bool framed = wait_until(5, [&] { return parent_of(display, probe) != DefaultRootWindow(display); });
    XDestroyWindow(display, probe);
    XSync(display, False);
    return framed;
}

// The first window below w (depth first) whose WM_CLASS class is wanted, or 0.
Window find_by_class(Display* display, Window w, const char* wanted)
{
    XClassHint hint{};
    if (XGetClassHint(display, w, &hint)) {
        const bool match = hint.res_class && std::string(hint.res_class) == wanted;
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (match)
            return w;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, w, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = find_by_class(display, children[i], wanted);
        if (children)
            XFree(children);
    }
    return found;
}

// The window manager's frame: the ancestor of w right below the root.
Window frame_of(Display* display, Window w)
{
    for (Window up = parent_of(display, w); up && up != DefaultRootWindow(display); up = parent_of(display, w))
        w = up;
    return w;
}

// openbox running on the private server, with a home of its own, for the
// whole test; ended by its own pid.
class UnderWindowManager : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(manager.start({"/usr/bin/openbox"}, {{"HOME", home.path()}}));
        ASSERT_TRUE(wait_until(30, [&] { return manager_frames_windows(display); })) << "openbox did not start";
    }
    void TearDown() override
    {
        manager.signal(SIGTERM);
        EXPECT_TRUE(manager.wait(20));
        ProgramTest::TearDown();
    }

    TempDir home;
    ChildProcess manager;
};

TEST_F(UnderWindowManager, FoundByClassAndPlacedWhereItAsked)
{
    ChildProcess p;
    Window w = start(p, {});
    ASSERT_NE(w, 0u);
    Window by_class = 0;
    EXPECT_TRUE(wait_until(
        10, [&] { return (by_class = find_by_class(display, DefaultRootWindow(display), "Faultwatch")) != 0; }));
    EXPECT_EQ(by_class, w);
    // NorthWest gravity: the frame's top-left corner is at the requested 20,20.
    int x = -1, y = -1;
    EXPECT_TRUE(wait_until(10,
                           [&] {
                               Window root = 0;
                               unsigned width = 0, height = 0, border = 0, depth = 0;
                               XGetGeometry(display, frame_of(display, w), &root, &x, &y, &width, &height, &border,
                                            &depth);
                               return x == 20 && y == 20;
                           }))
        << "frame at " << x << "," << y;
    close_and_expect_zero(p, w);
}

TEST_F(UnderWindowManager, ReparentedThemedWindowDrawsAndClosesCleanly)
{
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
}

} // namespace
