// A layout of the test's own, where a later widget's shaded box lies over an
// earlier widget's content: the Refresh button moved up over the status
// line, its shadow over the line's text. The fixed layout keeps such boxes
// apart; the frame must not rely on that.
#include "tests/app/frame_difference.h"
#include "tests/app/in_process_window.h"
#include "tests/app/looks.h"

#include <string>
#include <vector>

#include "app/app_widgets.h"
#include "app/monitor_state.h"
#include "app/sampling.h"
#include "tests/harness/x_query.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list_view.h"

namespace {

class OwnLayout : public LookTest {
protected:
    std::vector<unsigned> window_pixels(Window w) { return drawable_pixels(display, w, 0, 0, 960, 680); }

    // The frame the reference draws (every widget, every box read back and
    // composed) in place of the one on the window; then a whole frame with
    // the shortcuts again, from which the next one goes on.
    std::vector<unsigned> reference_frame(InProcessWindow& in_process, Window w)
    {
        frame_shortcuts = false;
        forget_frame();
        render_all();
        in_process.pump();
        std::vector<unsigned> pixels = window_pixels(w);
        frame_shortcuts = true;
        forget_frame();
        render_all();
        in_process.pump();
        return pixels;
    }

    static void move_to(Widget& widget, int x1, int y1, int x2, int y2)
    {
        widget.x1 = x1;
        widget.y1 = y1;
        widget.x2 = x2;
        widget.y2 = y2;
    }

    // A frame drawn as the event loop draws one, and the server's answers.
    static void draw(InProcessWindow& in_process)
    {
        render_all();
        in_process.pump();
    }

    // The window beside the reference frame: "" when they are the same.
    std::string unlike_reference(InProcessWindow& in_process, Window w)
    {
        const std::vector<unsigned> fast = window_pixels(w);
        return difference(fast, reference_frame(in_process, w), 960);
    }
};

// Only the status line's text changes, frame after frame: the button over it
// is drawn again inside the line's damage, over the new text.
TEST_P(OwnLayout, ABoxOverAnEarlierWidgetIsDrawnOverWhatItNowShows)
{
    InProcessWindow in_process(display);
    const Window w = in_process.open();
    // Its box ends 6 rows above the text's top; the shadow reaches 13 below.
    move_to(*app_widgets.refresh(), 30, 24, 330, 40);
    forget_frame();
    draw(in_process);
    for (const char* text : {"sample 7: pgfault 1234.5/s major 0.0/s scan 0.0/s", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "",
                             "sample 8: pgfault 99.0/s major 12.0/s scan 3000.0/s"}) {
        SCOPED_TRACE(text);
        set_label_text(app_widgets.status(), text);
        draw(in_process);
        EXPECT_EQ(unlike_reference(in_process, w), "");
    }
    in_process.close();
}

// A watch's table scrolls a row a tick, the button lying over its rows 4 and
// 5: those rows are drawn again under it, not copied up with its pixels.
TEST_P(OwnLayout, ABoxOverTheTablesRowsIsNotCopiedUpWithThem)
{
    InProcessWindow in_process(display);
    const Window w = in_process.open();
    const ListView& table = *app_widgets.table();
    move_to(*app_widgets.refresh(), table.x1 + 150, table.details_row_top(4) + 4, table.x1 + 300,
            table.details_row_top(5) + 12);
    app_widgets.rows_entry()->text = "8";
    MonitorState& m = monitor_state;
    m.live = m.live_source = true;
    m.start_time = 0;
    m.last_tick = 0;
    m.baseline = ReclaimCounters{{1000, 10, 50, 0, 40, 0}};
    testing::internal::CaptureStdout();
    forget_frame();
    draw(in_process);
    for (uint64_t k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        apply_tick(0, ReclaimCounters{{1000 + 40 * k * k, 10 + k, 50 + 9 * k, 0, 40 + 7 * k, 0}},
                   static_cast<double>(k));
        in_process.pump();
        EXPECT_EQ(unlike_reference(in_process, w), "");
    }
    testing::internal::GetCapturedStdout();
    in_process.close();
}

// The pointer moves over the plot with the Refresh button lying on it: the
// button is drawn again where the crosshair was and is, as the reference
// does. Its text changes once, the crosshair shown: the graph is drawn in
// part, inside the button's damage, which must not be taken for what lies
// under the crosshair when it moves next.
TEST_P(OwnLayout, ABoxOverThePlotStaysAsTheCrosshairMoves)
{
    InProcessWindow in_process(display);
    const Window w = in_process.open();
    Graph& graph = *app_widgets.graph();
    Button& refresh = *app_widgets.refresh();
    move_to(refresh, graph.x1 + 200, graph.y1 + 60, graph.x1 + 400, graph.y1 + 90);
    forget_frame();
    draw(in_process);
    for (const int x : {250, 300, 310, 0, 500}) {
        SCOPED_TRACE(x);
        if (!x) {
            refresh.text = "Refresh now";
            draw(in_process);
            continue;
        }
        graph.motion(x, graph.y1 + 70 + x / 10);
        draw(in_process);
        EXPECT_EQ(unlike_reference(in_process, w), "");
    }
    in_process.close();
}

// The pointer leaves the plot, the data change, and the pointer comes back:
// what lay under the crosshair before is not what lies there now.
TEST_P(OwnLayout, ACrosshairBackAfterTheDataChangedShowsTheNewData)
{
    InProcessWindow in_process(display);
    const Window w = in_process.open();
    Graph& graph = *app_widgets.graph();
    graph.add_series("s", Rgb{10, 160, 40}, {1, 5, 2, 8, 3});
    forget_frame();
    draw(in_process);
    const int inside = graph.y1 + 80;
    for (const int y : {inside, graph.y1 - 5, -1, inside + 10}) {
        if (y == -1)
            graph.series.back().values = {9, 1, 9, 1, 9};
        else
            graph.motion(graph.x1 + 400, y);
        draw(in_process);
    }
    EXPECT_EQ(unlike_reference(in_process, w), "");
    in_process.close();
}

INSTANTIATE_TEST_SUITE_P(Looks, OwnLayout, testing::ValuesIn(every_look()), look_name);

} // namespace
