// The frames the program draws with its shortcuts (widgets redrawn only when
// their inputs change, composites of shaded boxes kept on the server, partial
// back-buffer copies, the window's size from its events) against the reference
// frames drawn without them, tick after tick and in the program itself; the
// input steps are input_identity_xtest.cpp's table.
#include "tests/app/in_process_window.h"
#include "tests/app/looks.h"
#include "tests/app/window_points.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <vector>

#include "app/app_widgets.h"
#include "app/event_loop.h"
#include "app/frame_pass.h"
#include "app/main_window.h"
#include "app/window_styles.h"
#include "app/sampling.h"
#include "app/selftest.h"
#include "tests/harness/x_input.h"
#include "tests/harness/x_query.h"
#include "tests/harness/xvfb.h"
#include "toolkit/frame/common_options.h"
#include "toolkit/frame/theme_with_x.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/frame_shortcuts.h"
#include "toolkit/render/render_mode.h"
#include "toolkit/widgets/list_view.h"

namespace {

std::vector<unsigned> pixels_of(Display* display, Drawable d, int width, int height)
{
    return drawable_pixels(display, d, 0, 0, width, height);
}

size_t differing(const std::vector<unsigned>& a, const std::vector<unsigned>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// A live watch ticking on a quiet machine: the table's rows fill up, then
// scroll (it shows the oldest 11 of the last 12), most cells keeping their
// text. Every tick's window is compared, not only the last.
class TickIdentity : public LookTest {
protected:
    // covered: a window of another client lies over the table's rows 6 to 8
    // while each tick is drawn, and is taken away before the pixels are read.
    std::vector<std::vector<unsigned>> ticks(bool shortcuts, bool covered = false)
    {
        frame_shortcuts = shortcuts;
        InProcessWindow in_process(display);
        Window w = in_process.open();
        testing::internal::CaptureStdout();
        MonitorState& m = monitor_state;
        m.live = m.live_source = true;
        m.start_time = 0;
        m.last_tick = 0;
        m.baseline = ReclaimCounters{{1000, 10, 50, 0, 40, 0}};
        app_widgets.rows_entry()->text = "12";
        std::vector<std::vector<unsigned>> seen;
        uint64_t faults = 1000;
        for (uint64_t k = 1; k <= 20; ++k) {
            faults += 20 + (k % 3) * 7;
            const uint64_t scanned = k == 9 || k == 17 ? 900 : 50;
            const Window cover = covered ? map_cover(w) : 0;
            apply_tick(0, ReclaimCounters{{faults, 10 + k / 5, scanned, 0, 40, 0}}, static_cast<double>(k));
            in_process.pump();
            if (cover) {
                XDestroyWindow(display, cover);
                in_process.pump();
            }
            seen.push_back(pixels_of(display, w, 960, 680));
        }
        testing::internal::GetCapturedStdout();
        in_process.close();
        return seen;
    }

    Window map_cover(Window w)
    {
        const ListView& table = *app_widgets.table();
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = 0x804020;
        const int top = table.details_row_top(6);
        const Window cover =
            XCreateWindow(display, w, table.x1 + 40, top, 300, static_cast<unsigned>(3 * table.row_height), 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(display, cover);
        XSync(display, False);
        return cover;
    }
};

TEST_P(TickIdentity, EveryTickDrawsTheReferencePixels)
{
    const std::vector<std::vector<unsigned>> reference = ticks(false);
    const std::vector<std::vector<unsigned>> fast = ticks(true);
    ASSERT_EQ(reference.size(), 20u);
    ASSERT_EQ(fast.size(), 20u);
    for (size_t k = 0; k < reference.size(); ++k) {
        ASSERT_EQ(reference[k].size(), 960u * 680u);
        EXPECT_EQ(differing(fast[k], reference[k]), 0u) << "tick " << k + 1;
    }
}

// Pixels under another window are lost in Immediate mode: rows copied up
// from there would show them. Each frame is read once the cover is gone.
TEST_P(TickIdentity, RowsUnderAnotherWindowAreDrawnNotCopied)
{
    const std::vector<std::vector<unsigned>> reference = ticks(false, true);
    const std::vector<std::vector<unsigned>> fast = ticks(true, true);
    ASSERT_EQ(fast.size(), reference.size());
    for (size_t k = 0; k < reference.size(); ++k)
        EXPECT_EQ(differing(fast[k], reference[k]), 0u) << "tick " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Looks, TickIdentity,
                         testing::Values(Look{nullptr, RenderMode::Retained}, Look{"nord", RenderMode::Retained},
                                         Look{"github-light", RenderMode::Dirty}, Look{nullptr, RenderMode::Immediate},
                                         Look{"nord", RenderMode::Immediate}),
                         look_name);

} // namespace

#include "tests/app/program_fixture.h"

#include <thread>

namespace {

using NoCacheFrames = ProgramTest;

// QUILLON_NO_CACHE bypasses the colour, font and text-width caches only: the
// program draws the same frames with it, shortcuts and all.
TEST_F(NoCacheFrames, SamePixelsWithAndWithoutTheCaches)
{
    const auto frame = [&](const std::map<std::string, std::string>& env) {
        ChildProcess p;
        Window w = start(p, {"--theme", "nord"}, env);
        EXPECT_NE(w, 0u);
        EXPECT_TRUE(wait_until(20, [&] { return p.out().find("t(s)") != std::string::npos; }));
        const size_t offset = p.out().size();
        click(display, w, example_x, button_y);
        output_after(p, offset, "example: ok");
        move_pointer(display, w, 400, 200);
        std::vector<unsigned> last;
        for (int same = 0, i = 0; i < 80 && same < 4; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            std::vector<unsigned> now = region(w, 0, 0, 960, 680);
            same = now == last ? same + 1 : 0;
            last = std::move(now);
        }
        close_and_expect_zero(p, w);
        return last;
    };
    const std::vector<unsigned> cached = frame({});
    const std::vector<unsigned> uncached = frame({{"QUILLON_NO_CACHE", "1"}});
    ASSERT_EQ(cached.size(), 960u * 680u);
    EXPECT_EQ(differing(cached, uncached), 0u);
}

} // namespace

namespace {

class HiddenWhileChanging : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { display = open_test_display(); }
    void TearDown() override
    {
        use_theme(nullptr);
        XCloseDisplay(display);
    }

    enum class Meanwhile { Shown, Covered, Unmapped };

    // Ticks change the table and graph; meanwhile another window may hide them
    // and then go away, or the window may be unmapped and mapped again. The
    // window the user sees afterwards.
    std::vector<unsigned> after_ticks(Meanwhile meanwhile)
    {
        InProcessWindow in_process(display);
        Window w = in_process.open();
        testing::internal::CaptureStdout();
        show_example_data();
        in_process.pump();
        Window cover = 0;
        if (meanwhile == Meanwhile::Unmapped) {
            XUnmapWindow(display, w);
            in_process.pump();
        }
        if (meanwhile == Meanwhile::Covered) {
            XSetWindowAttributes attrs{};
            attrs.override_redirect = True;
            attrs.background_pixel = BlackPixel(display, DefaultScreen(display));
            cover = XCreateWindow(display, DefaultRootWindow(display), 0, 90, 960, 460, 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
            XMapWindow(display, cover);
            in_process.pump();
        }
        MonitorState& m = monitor_state;
        m.live = m.live_source = true;
        m.start_time = 0;
        m.last_tick = 0;
        for (uint64_t k = 1; k <= 3; ++k)
            apply_tick(0, ReclaimCounters{{1000 * k * k, 7 * k * k, 50 * k, 0, 40 * k, 0}}, static_cast<double>(k));
        m.live = false;
        in_process.pump();
        if (cover) {
            XDestroyWindow(display, cover);
            in_process.pump();
        }
        if (meanwhile == Meanwhile::Unmapped) {
            XMapWindow(display, w);
            XEvent exposed;
            XWindowEvent(display, w, ExposureMask, &exposed);
            XPutBackEvent(display, &exposed);
            in_process.pump();
        }
        in_process.pump();
        testing::internal::GetCapturedStdout();
        std::vector<unsigned> pixels = pixels_of(display, w, 960, 680);
        in_process.close();
        return pixels;
    }

    Display* display = nullptr;
};

// Frames drawn while the window is covered or unmapped are what the Expose
// afterwards shows, not what the window showed before.
TEST_P(HiddenWhileChanging, ExposedAfterwardsShowsTheFrame)
{
    use_theme(GetParam());
    render_mode() = RenderMode::Retained;
    const std::vector<unsigned> seen = after_ticks(Meanwhile::Shown);
    ASSERT_EQ(seen.size(), 960u * 680u);
    EXPECT_EQ(differing(after_ticks(Meanwhile::Covered), seen), 0u) << "covered";
    EXPECT_EQ(differing(after_ticks(Meanwhile::Unmapped), seen), 0u) << "unmapped";
}

INSTANTIATE_TEST_SUITE_P(Looks, HiddenWhileChanging, testing::Values(nullptr, "nord"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                             return std::string(param_info.param ? param_info.param : "classic");
                         });

} // namespace

namespace {

// The back buffer outlives a window of the same size; the next window's frames
// must not show what it held.
TEST(BufferAfterAnotherWindow, StartsFromTheBackground)
{
    Display* display = open_test_display();
    render_mode() = RenderMode::Retained;
    const auto frame = [&](const char* theme, bool shortcuts) {
        use_theme(theme);
        frame_shortcuts = shortcuts;
        InProcessWindow in_process(display);
        Window w = in_process.open();
        testing::internal::CaptureStdout();
        show_example_data();
        in_process.pump();
        testing::internal::GetCapturedStdout();
        std::vector<unsigned> pixels = pixels_of(display, w, 960, 680);
        in_process.close();
        return pixels;
    };
    const std::vector<unsigned> reference = frame(nullptr, false);
    frame("nord", true);
    const std::vector<unsigned> after_nord = frame(nullptr, true);
    frame_shortcuts = true;
    use_theme(nullptr);
    XCloseDisplay(display);
    ASSERT_EQ(reference.size(), 960u * 680u);
    EXPECT_EQ(differing(after_nord, reference), 0u);
}

} // namespace
