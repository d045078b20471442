// Every input the widgets and the event loop take, one step at a time, in two
// runs from the same start: the reference frames (every clear, every widget,
// every shaded box read back and composed) and the frames the program draws
// with its shortcuts. After every step the window, and in the buffered modes
// the back buffer, must hold the same pixels in both.
#include "tests/app/frame_difference.h"
#include "tests/app/in_process_window.h"
#include "tests/app/looks.h"
#include "tests/app/window_points.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_widgets.h"
#include "app/sampling.h"
#include "app/selftest.h"
#include "tests/harness/x_input.h"
#include "tests/harness/x_query.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/render_mode.h"
#include "toolkit/widgets/list_view.h"

namespace {

// Window coordinates of the layout's widgets.
constexpr int rows_field_y = 562;
constexpr int table_x = 200;
// The top of the table's k-th row: y1 + header 20 + 2 + 18 k, plus half a row.
constexpr int table_row_y(int k)
{
    return 300 + 22 + 18 * k + 9;
}

std::vector<unsigned> pixels_of(Display* display, Drawable d, int width, int height)
{
    return drawable_pixels(display, d, 0, 0, width, height);
}

// What one step acts on.
struct Driver {
    Display* display;
    Window window;
    InProcessWindow& in_process;
    uint64_t ticks = 0;

    void key(KeySym k) { press_key(display, k); }
    void keys(std::initializer_list<KeySym> ks)
    {
        for (KeySym k : ks)
            key(k);
    }
    void press_at(int x, int y)
    {
        move_pointer(display, window, x, y);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
    }
    void release_at(int x, int y)
    {
        move_pointer(display, window, x, y);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }
    void drag(int x0, int y0, int x1, int y1)
    {
        press_at(x0, y0);
        for (int i = 1; i <= 4; ++i)
            move_pointer(display, window, x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        release_at(x1, y1);
    }
    void wheel(int x, int y, unsigned button, int times)
    {
        for (int i = 0; i < times; ++i)
            click(display, window, x, y, button);
    }
    // A live tick from fixed counters, as the event loop's idle second would bring.
    void tick()
    {
        ++ticks;
        const uint64_t k = ticks;
        apply_tick(0, ReclaimCounters{{1000 + 700 * k * k, 10 + 3 * k, 50 + 90 * (k % 4), 7 * k, 40 + 80 * k, 5 * k}},
                   fixed_start + static_cast<double>(k));
    }
    // Refresh (by a click, or a key on any button that has kept the focus)
    // reads the live counters and the clock: the watch it started is set to
    // fixed ones, as both runs must see the same.
    void settle()
    {
        in_process.pump();
        MonitorState& m = monitor_state;
        if (!m.live || m.start_time == fixed_start)
            return;
        m.baseline = m.latest = ReclaimCounters{{1000, 10, 50, 0, 40, 0}};
        m.start_time = m.last_tick = fixed_start;
        update_cumulative_label();
        render_all();
        in_process.pump();
    }
    static constexpr double fixed_start = 100;
};

struct Step {
    const char* name;
    std::function<void(Driver&)> act;
};

// Every input the Parts give a widget and the loop.
const std::vector<Step>& steps()
{
    static const std::vector<Step> all = {
        {"example data", [](Driver&) { show_example_data(); }},
        // The table: clicks on rows, then the four arrow keys while it has the focus.
        {"click a table row", [](Driver& d) { click(d.display, d.window, table_x, table_row_y(3)); }},
        {"Down", [](Driver& d) { d.key(XK_Down); }},
        {"Down again", [](Driver& d) { d.key(XK_Down); }},
        {"Up", [](Driver& d) { d.key(XK_Up); }},
        {"Right", [](Driver& d) { d.key(XK_Right); }},
        {"Left", [](Driver& d) { d.key(XK_Left); }},
        {"click another row", [](Driver& d) { click(d.display, d.window, table_x, table_row_y(6)); }},
        // The next frame meets both: the changed cells are no longer all it must draw.
        {"table texts changed, then part of the table exposed",
         [](Driver& d) {
             ListView& table = *app_widgets.table();
             const size_t first = static_cast<size_t>(table.first_visible);
             table.rows.at(first).at(1) = "99.9";
             table.rows.at(std::min(first + 2, table.rows.size() - 1)).at(2) = "12345.6";
             XClearArea(d.display, d.window, 150, 330, 420, 50, True);
         }},
        // The rows field.
        {"focus the rows field", [](Driver& d) { click(d.display, d.window, 120, rows_field_y); }},
        {"digits",
         [](Driver& d) {
             d.keys({XK_1, XK_2});
         }},
        {"BackSpace", [](Driver& d) { d.key(XK_BackSpace); }},
        {"Home and Delete",
         [](Driver& d) {
             d.keys({XK_Home, XK_Delete});
         }},
        {"caret Right", [](Driver& d) { d.key(XK_Right); }},
        {"caret End", [](Driver& d) { d.key(XK_End); }},
        {"caret Left", [](Driver& d) { d.key(XK_Left); }},
        {"drag selection", [](Driver& d) { d.drag(74, rows_field_y, 128, rows_field_y); }},
        {"digit over the selection", [](Driver& d) { d.key(XK_5); }},
        {"Return", [](Driver& d) { d.key(XK_Return); }},
        // The graph.
        {"wheel zoom in", [](Driver& d) { d.wheel(400, 200, 4, 2); }},
        {"wheel zoom out", [](Driver& d) { d.wheel(420, 210, 5, 1); }},
        {"focus the graph", [](Driver& d) { click(d.display, d.window, 300, 180); }},
        {"graph keys zoom",
         [](Driver& d) {
             d.keys({XK_plus, XK_equal, XK_minus});
         }},
        {"graph keys pan",
         [](Driver& d) {
             d.keys({XK_Left, XK_Right, XK_Left});
         }},
        {"drag pan", [](Driver& d) { d.drag(600, 200, 450, 210); }},
        {"graph keys reset",
         [](Driver& d) {
             d.keys({XK_plus, XK_r, XK_plus, XK_Home});
         }},
        {"crosshair", [](Driver& d) { move_pointer(d.display, d.window, 500, 160); }},
        {"pointer leaves the graph", [](Driver& d) { move_pointer(d.display, d.window, 900, 650); }},
        // The buttons: held, released outside, released inside, and the keys of a focused one.
        {"hold Stop", [](Driver& d) { d.press_at(stop_x, button_y); }},
        {"release Stop outside", [](Driver& d) { d.release_at(800, 650); }},
        {"press outside, release on Stop",
         [](Driver& d) {
             d.press_at(800, 650);
             d.release_at(stop_x, button_y);
         }},
        {"click Refresh", [](Driver& d) { click(d.display, d.window, refresh_x, button_y); }},
        {"tick", [](Driver& d) { d.tick(); }},
        {"tick", [](Driver& d) { d.tick(); }},
        {"space on Refresh", [](Driver& d) { d.key(XK_space); }},
        {"tick", [](Driver& d) { d.tick(); }},
        {"hold Refresh", [](Driver& d) { d.press_at(refresh_x, button_y); }},
        {"tick while held", [](Driver& d) { d.tick(); }},
        {"release Refresh outside", [](Driver& d) { d.release_at(refresh_x, 650); }},
        {"tick", [](Driver& d) { d.tick(); }},
        {"click Stop", [](Driver& d) { click(d.display, d.window, stop_x, button_y); }},
        {"Return on Stop", [](Driver& d) { d.key(XK_Return); }},
        {"click Show example data", [](Driver& d) { click(d.display, d.window, example_x, button_y); }},
        {"space on Show example data", [](Driver& d) { d.key(XK_space); }},
        {"click Run selftest", [](Driver& d) { click(d.display, d.window, selftest_x, button_y); }},
        {"Return on Run selftest", [](Driver& d) { d.key(XK_Return); }},
        // The loop: partial Exposes, and the window smaller and larger.
        {"Expose of the graph's corner", [](Driver& d) { XClearArea(d.display, d.window, 0, 80, 140, 90, True); }},
        {"Expose across the table", [](Driver& d) { XClearArea(d.display, d.window, 300, 350, 500, 40, True); }},
        {"smaller", [](Driver& d) { XResizeWindow(d.display, d.window, 700, 500); }},
        {"larger", [](Driver& d) { XResizeWindow(d.display, d.window, 1000, 720); }},
        {"click Refresh after the resize", [](Driver& d) { click(d.display, d.window, refresh_x, button_y); }},
        {"tick after the resize", [](Driver& d) { d.tick(); }},
        {"crosshair after the resize", [](Driver& d) { move_pointer(d.display, d.window, 620, 240); }},
        // Example data, the crosshair across the graph, a held and a released
        // button, live ticks from set counters, an Expose, the crosshair again.
        {"example data again", [](Driver&) { show_example_data(); }},
        {"crosshair across the graph",
         [](Driver& d) {
             for (int step = 0; step < 4; ++step) {
                 move_pointer(d.display, d.window, 300 + 37 * step, 180 + 11 * step);
                 d.in_process.pump();
             }
         }},
        {"hold Stop, release it outside",
         [](Driver& d) {
             d.press_at(stop_x, button_y);
             d.in_process.pump();
             d.release_at(900, 650);
         }},
        {"click Show example data again", [](Driver& d) { click(d.display, d.window, example_x, button_y); }},
        {"live ticks from set counters",
         [](Driver&) {
             MonitorState& m = monitor_state;
             m.live = m.live_source = true;
             m.start_time = 90;
             m.last_tick = 100;
             m.baseline = ReclaimCounters{{1000, 10, 50, 0, 40, 0}};
             apply_tick(0, ReclaimCounters{{4000, 30, 650, 90, 600, 80}}, 101);
             apply_tick(0, ReclaimCounters{{9000, 31, 700, 90, 640, 80}}, 102);
         }},
        {"crosshair after the ticks", [](Driver& d) { move_pointer(d.display, d.window, 500, 150); }},
        {"Expose of a large part", [](Driver& d) { XClearArea(d.display, d.window, 100, 120, 400, 300, True); }},
        {"crosshair after the Expose", [](Driver& d) { move_pointer(d.display, d.window, 620, 240); }},
    };
    return all;
}

struct Frame {
    int width = 0;
    std::vector<unsigned> window;
    std::vector<unsigned> back_buffer;
};

class InputIdentity : public LookTest {
protected:
    // The pixels after every step.
    std::vector<Frame> run(bool shortcuts)
    {
        frame_shortcuts = shortcuts;
        InProcessWindow in_process(display);
        Driver driver{display, in_process.open(), in_process};
        testing::internal::CaptureStdout();
        std::vector<Frame> frames;
        for (const Step& step : steps()) {
            step.act(driver);
            driver.settle();
            XWindowAttributes attrs{};
            XGetWindowAttributes(display, driver.window, &attrs);
            Frame f;
            f.width = attrs.width;
            f.window = pixels_of(display, driver.window, attrs.width, attrs.height);
            const BackBuffer& b = frame_record.buffer;
            if (b.valid && b.window == driver.window)
                f.back_buffer = pixels_of(display, b.pixmap, b.width, b.height);
            frames.push_back(std::move(f));
        }
        testing::internal::GetCapturedStdout();
        in_process.close();
        return frames;
    }
};

int back_buffer_width(const Frame& f)
{
    return f.window.empty() ? 1
                            : static_cast<int>(f.back_buffer.size() / (f.window.size() / static_cast<size_t>(f.width)));
}

TEST_P(InputIdentity, EveryStepDrawsTheReferencePixels)
{
    const std::vector<Frame> reference = run(false);
    const std::vector<Frame> fast = run(true);
    ASSERT_EQ(reference.size(), steps().size());
    ASSERT_EQ(fast.size(), steps().size());
    for (size_t k = 0; k < steps().size(); ++k) {
        SCOPED_TRACE(std::to_string(k + 1) + ": " + steps()[k].name);
        ASSERT_FALSE(reference[k].window.empty());
        EXPECT_EQ(difference(fast[k].window, reference[k].window, reference[k].width), "") << "window";
        // A buffered mode holds its frame in the back buffer after every step,
        // in both passes; Immediate mode has none.
        const bool buffered = GetParam().mode != RenderMode::Immediate;
        EXPECT_EQ(!reference[k].back_buffer.empty(), buffered) << "reference back buffer";
        EXPECT_EQ(!fast[k].back_buffer.empty(), buffered) << "back buffer";
        if (buffered) {
            EXPECT_EQ(difference(fast[k].back_buffer, reference[k].back_buffer, back_buffer_width(reference[k])), "")
                << "back buffer";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, InputIdentity, testing::ValuesIn(every_look()), look_name);

} // namespace
