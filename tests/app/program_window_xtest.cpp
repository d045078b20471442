/*
 * Starts the program on the test display and checks it from a second X connection: its geometry,
 * its background pixel, its answer to messages and signals, and the table it prints. The fixture
 * opens that connection before a test and closes it afterwards. start returns 0 when no window
 * appears, so each test asserts on the handle before using it.
 */
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include "tests/app/program_fixture.h"

namespace {

using ProgramWindow = ProgramTest;

TEST_F(ProgramWindow, DefaultGeometryTitleAndProtocols)
{
    ChildProcess p;
    Window w = start(p, {});
    ASSERT_NE(w, 0u);
    XWindowAttributes a = attributes(w);
    EXPECT_EQ(a.x, 20);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(a.width, 960);
    EXPECT_EQ(a.height, 680);
    EXPECT_EQ(a.border_width, 1);
    // Masking first means that every bit of 0x2804D must be selected, while further selected
    // events do not fail the test.
    EXPECT_EQ(a.all_event_masks & 0x2804D, 0x2804D);
    EXPECT_EQ(window_title(display, w), "faultwatch - benchkit");

    Atom* protocols = nullptr;
    int count = 0;
    // Xlib allocates the list, so it is released with XFree once the atom has been compared.
    ASSERT_TRUE(XGetWMProtocols(display, w, &protocols, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(protocols[0], XInternAtom(display, "WM_DELETE_WINDOW", False));
    XFree(protocols);

    // No theme: white background.
    EXPECT_EQ(window_pixel(display, w, 5, 5) & 0xFFFFFF, 0xFFFFFFu);
    close_and_expect_zero(p, w);
}

// --geometry sizes the window at 20,20; --fullscreen wins over it, at 0,0,
// as large as the screen less the border.
TEST_F(ProgramWindow, GeometryAndFullscreen)
{
    struct Case {
        std::vector<std::string> args;
        int x, y, width, height;
    } cases[] = {
        {{"--geometry", "800x600"}, 20, 20, 800, 600},
        {{"--geometry=800x600", "--fullscreen"}, 0, 0, 1918, 1078},
    };
    // Fullscreen on the 1920x1080 screen: a border of 1 on each side leaves 1920 - 2 = 1918 by
    // 1080 - 2 = 1078.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        ChildProcess p;
        Window w = start(p, c.args);
        ASSERT_NE(w, 0u);
        XWindowAttributes a = attributes(w);
        EXPECT_EQ(a.x, c.x);
        EXPECT_EQ(a.y, c.y);
        EXPECT_EQ(a.width, c.width);
        EXPECT_EQ(a.height, c.height);
        close_and_expect_zero(p, w);
    }
}

TEST_F(ProgramWindow, ThemeColoursTheBackground)
{
    ChildProcess p;
    Window w = start(p, {}, {{"QUILLON_THEME", "nord"}});
    ASSERT_NE(w, 0u);
    EXPECT_EQ(window_pixel(display, w, 5, 5) & 0xFFFFFF, 0x2e3440u);
    close_and_expect_zero(p, w);
}

TEST_F(ProgramWindow, AnyClientMessageCarryingTheDeleteAtomCloses)
{
    ChildProcess p;
    Window w = start(p, {});
    ASSERT_NE(w, 0u);
    Atom other = XInternAtom(display, "FAULTWATCH_TEST_MESSAGE", False);
    send_client_message(display, w, other, 12345);
    // A false return means the program was still running after 1.5 s. Both messages have the same
    // type and differ only in their data, so it is the data that decides whether the window
    // closes.
    EXPECT_FALSE(p.wait(1.5)) << "a message without the delete atom is ignored";
    send_client_message(display, w, other, static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
    ASSERT_TRUE(p.wait(30));
    EXPECT_EQ(p.exit_code(), 0);
}

TEST_F(ProgramWindow, SigintWithoutWorkerEndsByTheSignal)
{
    ChildProcess p;
    Window w = start(p, {});
    ASSERT_NE(w, 0u);
    p.signal(SIGINT);
    ASSERT_TRUE(p.wait(30));
    // The program must die of the signal itself, not turn it into an exit status.
    EXPECT_TRUE(p.signalled());
    EXPECT_EQ(p.term_signal(), SIGINT);
}

TEST_F(ProgramWindow, LiveWatchPrintsHeaderThenSamples)
{
    ChildProcess p;
    Window w = start(p, {});
    ASSERT_NE(w, 0u);
    const std::string header =
        "   t(s)    pgfault/s   pgmajflt/s   scan_ksw/s   scan_dir/s  steal_ksw/s  steal_dir/s\n";
    // More than ten characters past the header guarantee that the seven-character time field read
    // below is complete.
    ASSERT_TRUE(wait_until(20, [&] { return p.out().size() > header.size() + 10; }));
    std::string out = p.out();
    EXPECT_EQ(out.substr(0, header.size()), header);
    // The first sample comes after about one idle second.
    double elapsed = std::stod(out.substr(header.size(), 7));
    EXPECT_GT(elapsed, 0.9);
    EXPECT_LT(elapsed, 10.0);
    close_and_expect_zero(p, w);
}

} // namespace
