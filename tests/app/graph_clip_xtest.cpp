// The graph zoomed and panned on the example data paints only inside itself:
// after six wheel-ups at the graph's middle and a drag of 80 pixels to the
// right, every pixel outside the graph's rectangle is as before the wheel, and
// no pixel between the graph's rectangle and its plot has a series' colour;
// after Home with the pointer back, the whole window is as before. In every
// look and mode, in the reference frames and in the program's own.
#include "tests/app/in_process_window.h"
#include "tests/app/looks.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <vector>

#include "app/app_widgets.h"
#include "app/selftest.h"
#include "tests/harness/x_input.h"
#include "tests/harness/x_query.h"
#include "toolkit/render/render_mode.h"
#include "toolkit/widgets/graph.h"

namespace {

constexpr int pointer_x = 480;
constexpr int pointer_y = 195;
// The graph's box in the layout, its right column and bottom row included.
constexpr int graph_x1 = 20, graph_y1 = 100, graph_x2 = 940, graph_y2 = 290;
constexpr int width = 960, height = 680;
// The example's series: major faults and pages scanned per second.
constexpr unsigned series_colours[] = {0xC81E1E, 0x1E78C8};

bool in_box(int x, int y, int x1, int y1, int x2, int y2)
{
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

class GraphClip : public LookTest {
protected:
    std::vector<unsigned> window_pixels() { return drawable_pixels(display, window, 0, 0, width, height); }
    void settle() { in_process->pump(); }

    void zoom_and_pan()
    {
        for (int i = 0; i < 6; ++i)
            click(display, window, pointer_x, pointer_y, 4);
        move_pointer(display, window, pointer_x, pointer_y);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        for (int i = 1; i <= 4; ++i)
            move_pointer(display, window, pointer_x + 20 * i, pointer_y);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        settle();
    }

    void check(bool shortcuts)
    {
        SCOPED_TRACE(shortcuts ? "the program's frames" : "the reference frames");
        frame_shortcuts = shortcuts;
        InProcessWindow open(display);
        in_process = &open;
        window = open.open();
        // The report's lines, not the test's.
        testing::internal::CaptureStdout();
        show_example_data();
        testing::internal::GetCapturedStdout();
        move_pointer(display, window, pointer_x, pointer_y);
        settle();
        const std::vector<unsigned> before = window_pixels();

        zoom_and_pan();
        const Graph& graph = *app_widgets.graph();
        ASSERT_GT(graph.view_first, 0.0) << "zoomed and panned";
        ASSERT_NE(graph.view_first, static_cast<double>(static_cast<int>(graph.view_first))) << "fractional";
        const int px = graph.plot_left(), py = graph.plot_top();
        const int pe = px + graph.plot_width(), pb = py + graph.plot_height();
        const std::vector<unsigned> zoomed = window_pixels();
        size_t outside_changed = 0, series_outside_plot = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * width + static_cast<size_t>(x);
                if (!in_box(x, y, graph_x1, graph_y1, graph_x2, graph_y2)) {
                    outside_changed += zoomed[i] != before[i];
                } else if (!in_box(x, y, px, py, pe, pb)) {
                    for (unsigned c : series_colours)
                        series_outside_plot += zoomed[i] == c;
                }
            }
        EXPECT_EQ(outside_changed, 0u) << "pixels outside the graph changed by the zoom and the pan";
        EXPECT_EQ(series_outside_plot, 0u) << "a series' pixels between the graph's box and its plot";

        press_key(display, XK_Home);
        move_pointer(display, window, pointer_x, pointer_y);
        settle();
        const std::vector<unsigned> after = window_pixels();
        size_t differ = 0;
        for (size_t i = 0; i < after.size(); ++i)
            differ += after[i] != before[i];
        EXPECT_EQ(differ, 0u) << "pixels that Home left wrong";
        open.close();
    }

    Window window = 0;
    InProcessWindow* in_process = nullptr;
};

TEST_P(GraphClip, ZoomedAndPannedGraphPaintsOnlyInsideItself)
{
    check(false);
    check(true);
}

INSTANTIATE_TEST_SUITE_P(Looks, GraphClip, testing::ValuesIn(every_look()), look_name);

} // namespace
