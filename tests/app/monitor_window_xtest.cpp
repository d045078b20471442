#include "tests/app/expected_output.h"
#include "tests/app/program_fixture.h"
#include "tests/app/window_points.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <sstream>
#include <thread>

namespace {

// The rows entry's right end, in window coordinates.
constexpr int rows_entry_end_x = 126;

const unsigned table_grid = 0xD7D7D7;

struct SampleLine {
    double elapsed = 0;
    double rates[6] = {};
};

// The lines of the text that are sample lines: seven numbers.
std::vector<SampleLine> sample_lines(const std::string& out)
{
    std::vector<SampleLine> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        SampleLine s;
        std::istringstream fields(line);
        fields >> s.elapsed;
        for (double& r : s.rates)
            fields >> r;
        std::string rest;
        if (fields && !(fields >> rest))
            lines.push_back(s);
    }
    return lines;
}

size_t count_of(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class MonitorWindow : public ProgramTest {
protected:
    // Starts the program and waits for its first header line.
    Window start_watching(ChildProcess& p, const std::vector<std::string>& args = {})
    {
        Window w = start(p, args);
        if (w) {
            EXPECT_TRUE(wait_until(20, [&] { return p.out().size() >= header_line.size(); }));
        }
        return w;
    }

    // Then loads the example data, which ends the live watch: nothing changes by itself afterwards.
    Window start_with_example_data(ChildProcess& p, const std::vector<std::string>& args = {})
    {
        Window w = start_watching(p, args);
        if (w) {
            const size_t offset = p.out().size();
            click_at(w, example_x);
            output_after(p, offset, "example: ok");
        }
        return w;
    }

    // A click that prints nothing, not even a tick's line, for two seconds.
    bool click_prints_nothing(ChildProcess& p, Window w, int x)
    {
        const size_t offset = p.out().size();
        click_at(w, x);
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        return p.out().size() == offset;
    }

    // Moves the pointer, then clicks: the click follows a motion, so no tick falls between them.
    void click_at(Window w, int x, int y = button_y) { click(display, w, x, y); }

    unsigned pixel(Window w, int x, int y) { return static_cast<unsigned>(window_pixel(display, w, x, y) & 0xFFFFFF); }

    // Table rows drawn: one grid line under each, counted in a column right of every cell.
    int table_rows(Window w)
    {
        int n = 0;
        for (unsigned p : region(w, 900, 322, 1, 206))
            n += p == table_grid;
        return n;
    }

    // Waits until the window settles: the same pixels for a whole second (a frame of a
    // slow build can take a good part of one), at most 20 seconds.
    std::vector<unsigned> settled(Window w, int x = 0, int y = 0, int width = 960, int height = 680)
    {
        std::vector<unsigned> last = region(w, x, y, width, height);
        int same = 0;
        for (int i = 0; i < 80 && same < 4; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            std::vector<unsigned> now = region(w, x, y, width, height);
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
        return last;
    }

    // Waits until the window shows exactly these pixels again; a slow frame only delays that.
    bool comes_back(Window w, const std::vector<unsigned>& image)
    {
        return wait_until(20, [&] { return region(w, 0, 0, 960, 680) == image; });
    }
};

TEST_F(MonitorWindow, PointerMotionPostponesTicksAndTheNextTickCoversTheGap)
{
    ChildProcess p;
    Window w = start(p, {});
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(wait_until(20, [&] { return sample_lines(p.out()).size() >= 1; }));
    EXPECT_EQ(p.out().substr(0, header_line.size()), header_line);

    const auto motion_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(4000);
    size_t before = 0;
    for (int i = 0; std::chrono::steady_clock::now() < motion_until; ++i) {
        move_pointer(display, w, 300 + i % 2, 200);
        if (i == 3)
            before = sample_lines(p.out()).size();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(sample_lines(p.out()).size(), before) << "no tick while the pointer moves";
    ASSERT_TRUE(wait_until(20, [&] { return sample_lines(p.out()).size() > before; }));
    const std::vector<SampleLine> lines = sample_lines(p.out());
    const double gap = lines[before].elapsed - lines[before - 1].elapsed;
    EXPECT_GT(gap, 4.0) << "the tick after the motion measures the whole gap";
    EXPECT_LT(gap, 30.0);
    close_and_expect_zero(p, w);
}

TEST_F(MonitorWindow, ShowExampleDataPrintsTheSameReportEachTime)
{
    ChildProcess p;
    Window w = start_watching(p);
    ASSERT_NE(w, 0u);
    for (int run = 0; run < 2; ++run) {
        move_pointer(display, w, example_x, button_y);
        const size_t offset = p.out().size();
        click_at(w, example_x);
        EXPECT_EQ(output_after(p, offset, "example: ok"), example_output()) << "run " << run;
    }
    EXPECT_TRUE(click_prints_nothing(p, w, stop_x)) << "Stop after the example data, and no ticks";
    close_and_expect_zero(p, w);
}

TEST_F(MonitorWindow, RefreshAndStopMessages)
{
    ChildProcess p;
    Window w = start_watching(p);
    ASSERT_NE(w, 0u);

    move_pointer(display, w, refresh_x, button_y);
    size_t offset = p.out().size();
    click_at(w, refresh_x);
    click_at(w, stop_x);
    EXPECT_EQ(output_after(p, offset, "stopped"), header_line + "faultwatch: stopped after 0 samples\n");
    EXPECT_TRUE(click_prints_nothing(p, w, stop_x)) << "a second Stop prints nothing";

    offset = p.out().size();
    click_at(w, refresh_x);
    ASSERT_TRUE(wait_until(30, [&] { return sample_lines(p.out().substr(offset)).size() >= 3; }));
    click_at(w, stop_x);
    output_after(p, offset, "faultwatch: stopped");
    ASSERT_TRUE(wait_until(10, [&] { return p.out().back() == '\n'; }));
    const std::string all = p.out().substr(offset);
    EXPECT_EQ(all.substr(0, header_line.size()), header_line);
    const std::vector<SampleLine> lines = sample_lines(all);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_LT(lines[0].elapsed, 3.0) << "a new watch starts from 0";

    double major = 0, scan = 0;
    for (const SampleLine& s : lines) {
        major += s.rates[1];
        scan += s.rates[2] + s.rates[3];
    }
    major /= static_cast<double>(lines.size());
    scan /= static_cast<double>(lines.size());
    const size_t summary = all.find("pgmajflt   ");
    ASSERT_NE(summary, std::string::npos);
    const std::string tail = all.substr(summary);
    EXPECT_NE(tail.find("\npgscan     "), std::string::npos);
    // The printed rates are rounded to tenths; their means can differ from the exact ones by that much.
    const std::string last_line = tail.substr(tail.rfind('\n', tail.size() - 2) + 1);
    EXPECT_EQ(last_line.rfind("faultwatch: stopped after " + std::to_string(lines.size()) + " samples; ", 0), 0u)
        << last_line;
    double stop_major = -1, stop_scan = -1;
    ASSERT_EQ(std::sscanf(last_line.c_str(),
                          "faultwatch: stopped after %*d samples; mean major faults %lf/s, mean scan %lf/s",
                          &stop_major, &stop_scan),
              2);
    EXPECT_NEAR(stop_major, major, 0.11);
    EXPECT_NEAR(stop_scan, scan, 0.11);
    // The means line says the same, over the same samples.
    char means[256];
    std::snprintf(means, sizeof means, "\nmean major faults %.1f/s, mean scan %.1f/s over %zu samples\n", stop_major,
                  stop_scan, lines.size());
    EXPECT_NE(tail.find(means), std::string::npos) << "the stop message repeats the means line";

    EXPECT_TRUE(click_prints_nothing(p, w, stop_x)) << "Stop when stopped prints nothing";
    close_and_expect_zero(p, w);
}

TEST_F(MonitorWindow, SelftestDuringALiveWatchLeavesItRunning)
{
    ChildProcess p;
    Window w = start(p, {});
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(wait_until(20, [&] { return sample_lines(p.out()).size() >= 1; }));
    const size_t offset = p.out().size();
    click_at(w, selftest_x);
    const std::string out = output_after(p, offset, "SELFTEST OK\n");
    const std::string opening = "faultwatch --selftest\ntwo real samples 300 ms apart (rates/s):\n  pgfault ";
    EXPECT_EQ(out.substr(0, opening.size()), opening);
    EXPECT_NE(out.find("\ncumulative counters: pgfault="), std::string::npos);
    const size_t after = p.out().size();
    EXPECT_TRUE(wait_until(20, [&] { return sample_lines(p.out().substr(after)).size() >= 1; }))
        << "ticks go on after the self-test";
    close_and_expect_zero(p, w);
}

TEST_F(MonitorWindow, SpaceRepeatsTheFocusedButtonAndOtherwiseDoesNothing)
{
    ChildProcess p;
    Window w = start_watching(p);
    ASSERT_NE(w, 0u);
    // Without a focused widget a key changes nothing.
    move_pointer(display, w, 500, 450);
    size_t offset = p.out().size();
    press_key(display, XK_space);
    press_key(display, XK_x);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(count_of(p.out().substr(offset), header_line), 0u);

    click_at(w, refresh_x);
    ASSERT_TRUE(wait_until(10, [&] { return count_of(p.out().substr(offset), header_line) == 1; }));
    move_pointer(display, w, 500, 450);
    press_key(display, XK_space);
    EXPECT_TRUE(wait_until(10, [&] { return count_of(p.out().substr(offset), header_line) == 2; }))
        << "space anywhere runs Refresh again";
    close_and_expect_zero(p, w);
}

// Space held 3 s on the focused Run selftest: the server repeats it (after
// 660 ms, 25 a second), and the button runs once for the one real press; the
// window answers a close at once after the keys come up (asserted within 5 s;
// each self-test takes 300 ms).
TEST_F(MonitorWindow, AHeldKeyRunsTheFocusedButtonOnce)
{
    ChildProcess p;
    Window w = start_watching(p);
    ASSERT_NE(w, 0u);
    click_at(w, selftest_x);
    ASSERT_TRUE(wait_until(20, [&] { return count_of(p.out(), "SELFTEST OK\n") == 1; }));
    hold_key(display, XK_space, 3.0);
    EXPECT_TRUE(wait_until(10, [&] { return count_of(p.out(), "SELFTEST OK\n") >= 2; }));
    // A press whose release went to the root (the pointer left the window
    // first) and a press over the window again 1.5 s later: each runs it.
    const KeyCode space = XKeysymToKeycode(display, XK_space);
    XTestFakeKeyEvent(display, space, True, CurrentTime);
    move_pointer(display, w, 1500, 900);
    XTestFakeKeyEvent(display, space, False, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    move_pointer(display, w, 500, 450);
    press_key(display, XK_space);
    EXPECT_TRUE(wait_until(10, [&] { return count_of(p.out(), "SELFTEST OK\n") >= 4; }));
    send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                        static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
    const bool closed = p.wait(5);
    EXPECT_TRUE(closed) << "still busy 5 s after the key came up";
    ASSERT_TRUE(closed || p.wait(120));
    EXPECT_EQ(p.exit_code(), 0);
    EXPECT_EQ(count_of(p.out(), "SELFTEST OK\n"), 4u) << "one run for the click, one for each press";
}

TEST_F(MonitorWindow, TypingIntoTheRowsEntryRebuildsTheTable)
{
    ChildProcess p;
    Window w = start_with_example_data(p);
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(wait_until(10, [&] { return table_rows(w) == 8; })) << table_rows(w);

    click_at(w, rows_entry_end_x);
    press_key(display, XK_BackSpace);
    press_key(display, XK_BackSpace);
    EXPECT_TRUE(wait_until(10, [&] { return table_rows(w) == 1; })) << "no number means one row";
    press_key(display, XK_3);
    EXPECT_TRUE(wait_until(10, [&] { return table_rows(w) == 3; })) << table_rows(w);
    press_key(display, XK_BackSpace);
    press_key(display, XK_9);
    EXPECT_TRUE(wait_until(10, [&] { return table_rows(w) == 8; })) << "9 rows asked, 8 there";
    close_and_expect_zero(p, w);
}

// The table is the last widget an event is offered to: a click on a row
// selects it, and Up and Down move the selection. Rows are 20 pixels high,
// the first from y 322; the selection fills the row right of its cells.
TEST_F(MonitorWindow, TheTableTakesAClickOnARowAndTheArrowKeys)
{
    const unsigned selection = 0xB4CDF0;
    ChildProcess p;
    Window w = start_with_example_data(p);
    ASSERT_NE(w, 0u);
    const auto highlighted = [&] {
        std::vector<int> rows;
        for (int k = 0; k < 8; ++k)
            if (pixel(w, 900, 332 + 20 * k) == selection)
                rows.push_back(k);
        return rows;
    };
    ASSERT_TRUE(wait_until(10, [&] { return highlighted() == std::vector<int>{0}; })) << "the first row at the start";
    click_at(w, 900, 332 + 20 * 2);
    EXPECT_TRUE(wait_until(10, [&] { return highlighted() == std::vector<int>{2}; })) << "the clicked row";
    press_key(display, XK_Down);
    EXPECT_TRUE(wait_until(10, [&] { return highlighted() == std::vector<int>{3}; })) << "Down";
    press_key(display, XK_Up);
    press_key(display, XK_Up);
    EXPECT_TRUE(wait_until(10, [&] { return highlighted() == std::vector<int>{1}; })) << "Up twice";
    close_and_expect_zero(p, w);
}

class ExposeRepair : public MonitorWindow, public testing::WithParamInterface<const char*> {};

TEST_P(ExposeRepair, CoveredAndUncoveredWindowLooksTheSame)
{
    ChildProcess p;
    Window w = start_with_example_data(p, {"--render-mode", GetParam()});
    ASSERT_NE(w, 0u);
    move_pointer(display, w, 950, 670); // out of the graph, so the crosshair stays put
    const std::vector<unsigned> before = settled(w);

    XSetWindowAttributes attrs{};
    attrs.override_redirect = True;
    attrs.background_pixel = BlackPixel(display, DefaultScreen(display));
    Window cover = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1200, 900, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
    XMapRaised(display, cover);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XDestroyWindow(display, cover);
    XSync(display, False);
    EXPECT_TRUE(comes_back(w, before));

    // An Expose sent by another client is handled the same way.
    XEvent expose{};
    expose.xexpose.type = Expose;
    expose.xexpose.window = w;
    expose.xexpose.width = 960;
    expose.xexpose.height = 680;
    XClearArea(display, w, 0, 0, 960, 680, False);
    XSendEvent(display, w, False, ExposureMask, &expose);
    XSync(display, False);
    EXPECT_TRUE(comes_back(w, before));
    close_and_expect_zero(p, w);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExposeRepair, testing::Values("immediate", "dirty", "retained"));

struct PartialRepair {
    const char* mode;
    bool corner_restored; // background inside the exposed rectangle
    bool far_restored;    // background outside it, where no widget paints
    bool button_restored; // a widget outside it
};

void PrintTo(const PartialRepair& r, std::ostream* out)
{
    *out << r.mode;
}

class ExposeOfACorner : public MonitorWindow, public testing::WithParamInterface<PartialRepair> {};

// Spots painted black by another client, then an Expose of the top left corner only:
// Immediate draws the widgets that meet the exposed rectangle, there alone (its
// pixels are lost, the rest of the window is not), Dirty copies the exposed
// rectangle, Retained the whole back buffer.
TEST_P(ExposeOfACorner, RepairsWhatTheModeCovers)
{
    const PartialRepair& r = GetParam();
    ChildProcess p;
    Window w = start_with_example_data(p, {"--render-mode", r.mode});
    ASSERT_NE(w, 0u);
    move_pointer(display, w, 950, 670);
    settled(w);
    const unsigned corner = pixel(w, 10, 10), far = pixel(w, 950, 655), button = pixel(w, 165, 555);
    GC gc = XCreateGC(display, w, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    for (const XPoint& at : {XPoint{5, 5}, XPoint{945, 650}, XPoint{160, 550}})
        XFillRectangle(display, w, gc, at.x, at.y, 10, 10);
    XFreeGC(display, gc);
    XEvent expose{};
    expose.xexpose.type = Expose;
    expose.xexpose.window = w;
    expose.xexpose.width = 100;
    expose.xexpose.height = 100;
    XSendEvent(display, w, False, ExposureMask, &expose);
    XSync(display, False);
    const struct {
        int x, y;
        unsigned before;
        bool restored;
        const char* what;
    } spots[] = {{10, 10, corner, r.corner_restored, "exposed background"},
                 {950, 655, far, r.far_restored, "background outside the exposed rectangle"},
                 {165, 555, button, r.button_restored, "button outside the exposed rectangle"}};
    // Once what the mode repairs is back, the rest stays as the other client left it.
    for (const auto& spot : spots) {
        if (spot.restored) {
            EXPECT_TRUE(wait_until(10, [&] { return pixel(w, spot.x, spot.y) == spot.before; })) << spot.what;
        }
    }
    settled(w);
    for (const auto& spot : spots)
        EXPECT_EQ(pixel(w, spot.x, spot.y) == spot.before, spot.restored) << spot.what;
    close_and_expect_zero(p, w);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExposeOfACorner,
                         testing::Values(PartialRepair{"immediate", false, false, false},
                                         PartialRepair{"dirty", true, false, false},
                                         PartialRepair{"retained", true, true, true}),
                         [](const testing::TestParamInfo<PartialRepair>& param_info) {
                             return std::string(param_info.param.mode);
                         });

TEST_F(MonitorWindow, FirstFrameClassic)
{
    ChildProcess p;
    Window w = start_watching(p);
    ASSERT_NE(w, 0u);
    // Settled on what a live watch does not change: the header's strip and the buttons' row.
    settled(w, 0, 0, 960, 39);
    settled(w, 0, 540, 960, 45);
    // The header text in the default text colour at the top, on white.
    int text = 0;
    for (unsigned px : region(w, 20, 12, 500, 26))
        text += px == 0x141414;
    EXPECT_GT(text, 100);
    EXPECT_EQ(pixel(w, 5, 5), 0xFFFFFFu);
    // Four buttons in one row at y 545: their faces in the style's grey, white between them.
    for (int x : {150, 260, 350, 540}) {
        EXPECT_EQ(pixel(w, x + 4, 549), 0xE1E1E1u) << x;
        EXPECT_EQ(pixel(w, x + 4, 545 + 30), 0xE1E1E1u) << x;
        EXPECT_EQ(pixel(w, x + 4, 541), 0xFFFFFFu) << x;
        EXPECT_EQ(pixel(w, x + 4, 582), 0xFFFFFFu) << x;
    }
    for (int x : {255, 345, 535, 710})
        EXPECT_EQ(pixel(w, x, 562), 0xFFFFFFu) << x;
    close_and_expect_zero(p, w);
}

TEST_F(MonitorWindow, FirstFrameThemedAndStableOverFrames)
{
    ChildProcess p;
    Window w = start_with_example_data(p, {"--theme", "nord"});
    ASSERT_NE(w, 0u);
    move_pointer(display, w, 950, 670);
    const std::vector<unsigned> first = settled(w);
    EXPECT_EQ(pixel(w, 5, 5), 0x2E3440u);
    // The Refresh button is shaded and rounded: its corner shows the background, not the face.
    EXPECT_NE(pixel(w, 150, 545), pixel(w, 200, 549));
    // Below and beside the button, where its shadow falls.
    const auto halo = [&] {
        std::vector<unsigned> below = region(w, 145, 579, 112, 8);
        std::vector<unsigned> beside = region(w, 250, 545, 8, 40);
        below.insert(below.end(), beside.begin(), beside.end());
        return below;
    };
    const std::vector<unsigned> halo_first = halo();
    int shaded = 0;
    for (unsigned px : halo_first)
        shaded += px != 0x2E3440u;
    EXPECT_GT(shaded, 20) << "a shadow around the button";

    // 100 frames: one per pointer motion.
    for (int i = 0; i < 100; ++i)
        move_pointer(display, w, 950 - i % 2, 670);
    EXPECT_TRUE(comes_back(w, first)) << "frame 100 looks like frame 1";
    EXPECT_TRUE(wait_until(20, [&] { return halo() == halo_first; }));
    close_and_expect_zero(p, w);
}

} // namespace
