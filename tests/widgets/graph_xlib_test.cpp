/*
 * Drives a Graph's calculations and input handling without drawing. The visible window is
 * view_first and view_count, both measured in data indices and allowed to be fractional; the value
 * range, slot width and label stride follow from it. Zoom, keys, wheel and drag all change that
 * window, keep it within the data and report it through on_view_change. Each test carries its view
 * on from step to step, so the expected numbers depend on the steps before.
 */
#include <X11/keysym.h>

#include <cmath>

#include "tests/widgets/widget_fixture.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/graph_demo.h"

namespace {

using GraphPure = PureWidgetTest;

// The monitor's graph: 920 x 190, no series.
Graph empty_graph()
{
    Graph g = make_widget<Graph>(10, 40, 920, 190);
    // A new Graph starts with demonstration series, which would otherwise enter every range and
    // count.
    g.series.clear();
    return g;
}

Graph graph_of(int n)
{
    Graph g = empty_graph();
    std::vector<double> values;
    // Each value equals its index, so the value range of a view also tells which indices were
    // included.
    for (int i = 0; i < n; ++i)
        values.push_back(i);
    g.add_series("s", Rgb{1, 2, 3}, values);
    return g;
}

TEST_F(GraphPure, ValueRange)
{
    double lo = 0, hi = 0;
    Graph none = empty_graph();
    none.value_range(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1);

    Graph flat = empty_graph();
    flat.add_series("flat", Rgb{}, {4, 4, 4});
    flat.value_range(lo, hi);
    // The margin is 6% of the span plus 1e-9. For a flat series the first part is 0, and the small
    // constant keeps the range from being empty.
    EXPECT_DOUBLE_EQ(lo, 4 - 1e-9);
    EXPECT_DOUBLE_EQ(hi, 4 + 1e-9);

    Graph line = graph_of(11); // 0..10: d = 0.6 + 1e-9
    line.value_range(lo, hi);
    EXPECT_DOUBLE_EQ(lo, -0.6 - 1e-9);
    EXPECT_DOUBLE_EQ(hi, 10.6 + 1e-9);
    line.view_first = 2;
    line.view_count = 3; // indices 2, 3, 4: d = 0.12 + 1e-9
    line.value_range(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 2 - 0.12 - 1e-9);
    EXPECT_DOUBLE_EQ(hi, 4 + 0.12 + 1e-9);
    // The view 2.5..5.5 touches indices 2 to 5, with E exclusive. The span is 3 and the margin
    // 0.18, so partly visible points count in full.
    line.view_first = 2.5; // F = 2, E = ceil(5.5) = 6
    line.value_range(lo, hi);
    EXPECT_DOUBLE_EQ(hi, 5 + 0.18 + 1e-9);

    Graph candles = empty_graph();
    GraphSeries s;
    s.kind = Candlesticks;
    // The fields are open, high, low, close. The range comes from the lows and highs, here 9 and
    // 15, not from the opens and closes.
    s.candles = {{10, 12, 9, 11}, {11, 15, 10, 14}};
    candles.series.push_back(s);
    candles.value_range(lo, hi); // 9 .. 15, d = 0.36 + 1e-9
    EXPECT_DOUBLE_EQ(lo, 9 - 0.36 - 1e-9);
    EXPECT_DOUBLE_EQ(hi, 15 + 0.36 + 1e-9);

    // A fixed range is returned as it stands, without a margin, even though the candles reach 15.
    candles.auto_range = false;
    candles.fixed_min = -3;
    candles.fixed_max = 8;
    candles.value_range(lo, hi);
    EXPECT_EQ(lo, -3);
    EXPECT_EQ(hi, 8);
}

TEST_F(GraphPure, GeometryAndLabelStride)
{
    Graph g = graph_of(120);
    EXPECT_EQ(g.plot_left(), 10 + 56);
    EXPECT_EQ(g.plot_width(), 856) << "920 - 56 - 8";
    EXPECT_EQ(g.plot_height(), 190 - 20 - 12);
    EXPECT_DOUBLE_EQ(g.slot_width(), 856.0 / 120);
    // A point sits in the middle of its slot, hence the added half index.
    EXPECT_EQ(g.x_of(0), 66 + 3) << "int(0.5 * 7.133)";
    EXPECT_EQ(g.x_of(119), 66 + 852) << "int(119.5 * 7.133) = 852";
    // Rows grow downwards: the minimum lands on the plot's bottom, 46 + 158 = 204, and the maximum
    // on its top, 46.
    EXPECT_EQ(g.y_of(0, 0, 10), 40 + 6 + 158);
    EXPECT_EQ(g.y_of(10, 0, 10), 46);
    EXPECT_EQ(g.y_of(3, 0, 10), 46 + 110) << "int(158 * 0.7) = 110";
    EXPECT_EQ(g.label_stride(), 14) << "D = 856 / 90 = 9, ceil(120 / 9)";
    EXPECT_EQ(empty_graph().label_stride(), 0) << "no data, no labels";
    // Without data the plot counts as one slot, which avoids a division by zero.
    EXPECT_DOUBLE_EQ(empty_graph().slot_width(), 856);
    Graph small = graph_of(40);
    // The plot is 200 - 56 - 8 = 136 wide. 136 / 90 gives one label, so the stride is all 40
    // indices.
    small.x2 = small.x1 + 200; // pw = 136 < 180: D = 1
    EXPECT_EQ(small.label_stride(), 40);
}

TEST_F(GraphPure, Zoom)
{
    Graph g = graph_of(120);
    std::vector<std::pair<double, double>> calls;
    g.on_view_change = [&calls](double f, double c) { calls.emplace_back(f, c); };
    // The arguments are a factor and an anchor from 0 (left) to 1 (right) that keeps its index in
    // place. 120 * 0.8 = 96, and half of the 24 indices removed go on the left, so the view starts
    // at 12.
    g.zoom(0.8, 0.5);
    EXPECT_DOUBLE_EQ(g.view_count, 96);
    EXPECT_DOUBLE_EQ(g.view_first, 12);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(12.0, 96.0));
    for (int i = 0; i < 40; ++i)
        g.zoom(0.8, 0.5);
    EXPECT_DOUBLE_EQ(g.view_count, 5) << "stops at 5";
    // Anchor 0 holds the left end and only the count grows, 5 * 1.25 = 6.25. The loop after it
    // runs into the upper limit, the 120 points.
    g.zoom(1.25, 0.0);
    EXPECT_DOUBLE_EQ(g.view_count, 6.25);
    for (int i = 0; i < 40; ++i)
        g.zoom(1.25, 1.0);
    EXPECT_DOUBLE_EQ(g.view_count, 120);
    EXPECT_DOUBLE_EQ(g.view_first, 0);

    Graph three = graph_of(3);
    // The minimum of 5 wins over the three points there are, so view_count may exceed the data;
    // visible_count() cuts it back to 3.
    three.zoom(0.8, 0.5);
    EXPECT_DOUBLE_EQ(three.view_count, 5);
    EXPECT_DOUBLE_EQ(three.view_first, 0);
    EXPECT_DOUBLE_EQ(three.visible_count(), 3) << "still shows 3";

    Graph none = empty_graph();
    none.zoom(0.8, 0.5);
    EXPECT_EQ(none.view_count, 0);
}

TEST_F(GraphPure, KeysPanAndReset)
{
    Graph g = graph_of(100);
    EXPECT_FALSE(g.key(XK_Left)) << "not focused";
    g.focused = true;
    std::vector<std::pair<double, double>> calls;
    g.on_view_change = [&calls](double f, double c) { calls.emplace_back(f, c); };
    EXPECT_TRUE(g.key(XK_Left));
    EXPECT_EQ(calls.back(), std::make_pair(0.0, 100.0)) << "at the start: stays 0, still reported";
    EXPECT_TRUE(g.key(XK_plus));
    EXPECT_DOUBLE_EQ(g.view_count, 80);
    EXPECT_DOUBLE_EQ(g.view_first, 10);
    // One key press pans by a tenth of the view, 80 / 10 = 8. Two more would reach 34, but the
    // start stops at 100 - 80 = 20.
    EXPECT_TRUE(g.key(XK_Right));
    EXPECT_DOUBLE_EQ(g.view_first, 18);
    EXPECT_TRUE(g.key(XK_Right));
    EXPECT_TRUE(g.key(XK_Right));
    EXPECT_DOUBLE_EQ(g.view_first, 20) << "N - K";
    EXPECT_EQ(calls.back(), std::make_pair(20.0, 80.0));
    EXPECT_TRUE(g.key(XK_minus));
    EXPECT_DOUBLE_EQ(g.view_count, 100);
    EXPECT_TRUE(g.key(XK_equal));
    EXPECT_TRUE(g.key(XK_r));
    EXPECT_EQ(g.view_first, 0);
    EXPECT_EQ(g.view_count, 100);
    EXPECT_EQ(calls.back(), std::make_pair(0.0, 100.0));
    EXPECT_TRUE(g.key(XK_R));
    EXPECT_TRUE(g.key(XK_Home));
    EXPECT_FALSE(g.key(XK_a));
    g.enabled = false;
    EXPECT_FALSE(g.key(XK_r));
}

TEST_F(GraphPure, WheelAndDragPan)
{
    Graph g = graph_of(120);
    // The plot starts at 66 and is 856 wide, so 428 further is anchor 0.5 and the result equals
    // zoom(0.8, 0.5).
    EXPECT_TRUE(g.press(66 + 428, 100, 4)) << "wheel up at the middle";
    EXPECT_DOUBLE_EQ(g.view_count, 96);
    EXPECT_DOUBLE_EQ(g.view_first, 12);
    EXPECT_TRUE(g.focused);
    EXPECT_TRUE(g.press(20, 100, 5)) << "left of the plot: anchor 0";
    EXPECT_DOUBLE_EQ(g.view_count, 120);
    EXPECT_FALSE(g.press(100, 100, 2));
    g.zoom(0.5, 0); // 60 visible from 0: slot 856 / 60
    EXPECT_TRUE(g.press(500, 100, 1));
    EXPECT_TRUE(g.dragging);
    double last_first = -1;
    g.on_view_change = [&last_first](double f, double) { last_first = f; };
    // 856 / 4 = 214 pixels at 856 / 60 pixels per index make 15 indices. Dragging left moves the
    // view to later data.
    g.motion(500 - 856 / 4, 100); // a quarter plot to the left: 15 indices later
    EXPECT_NEAR(g.view_first, 15, 1e-9);
    EXPECT_NEAR(last_first, 15, 1e-9);
    g.motion(-5000, 100);
    EXPECT_DOUBLE_EQ(g.view_first, 60) << "at most N - K";
    g.motion(5000, 100);
    EXPECT_DOUBLE_EQ(g.view_first, 0);
    // The pointer position is stored as it came, even far outside the plot, while the view stays
    // within its limits.
    EXPECT_TRUE(g.crosshair);
    EXPECT_EQ(g.pointer_x, 5000);
    // Another button's release does not end the drag. The left one does, so a second left release
    // is no longer consumed.
    EXPECT_FALSE(g.release(3));
    EXPECT_TRUE(g.release(1));
    EXPECT_FALSE(g.release(1));
    g.motion(600, 100);
    EXPECT_DOUBLE_EQ(g.view_first, 0) << "no pan after the release";
}

TEST_F(GraphPure, DemonstrationContent)
{
    Graph g = make_widget<Graph>(0, 0, 920, 190);
    ASSERT_EQ(g.series.size(), 2u);
    const GraphSeries& demo = g.series[0];
    EXPECT_EQ(demo.name, "DEMO");
    EXPECT_EQ(demo.kind, Candlesticks);
    ASSERT_EQ(demo.candles.size(), 48u);
    EXPECT_EQ(demo.candles[0].open, 100);
    // A fixed expected value pins the generator: the demonstration data must come out the same on
    // every run.
    EXPECT_DOUBLE_EQ(demo.candles[0].close, 100.78068544572282);
    EXPECT_EQ(demo.candles[1].open, demo.candles[0].close);
    EXPECT_GE(demo.candles[5].high, std::max(demo.candles[5].open, demo.candles[5].close));
    const GraphSeries& ma = g.series[1];
    EXPECT_EQ(ma.name, "MA(5)");
    EXPECT_EQ(ma.colour, (Rgb{230, 126, 34}));
    ASSERT_EQ(ma.values.size(), 48u);
    EXPECT_DOUBLE_EQ(ma.values[0], demo.candles[0].close);
    double sum = 0;
    // The average at index 7 covers the closes 3 to 7. At index 0 there is only one close, so the
    // average equals it.
    for (int i = 3; i <= 7; ++i)
        sum += demo.candles[static_cast<size_t>(i)].close;
    EXPECT_DOUBLE_EQ(ma.values[7], sum / 5);
    ASSERT_EQ(g.x_labels.size(), 48u);
    EXPECT_EQ(g.x_labels[0], "9:30");
    EXPECT_EQ(g.x_labels[1], "10:00");
    // Labels advance by half an hour from 9:30, so index 29 is 14.5 hours later. The hours do not
    // wrap at 24: index 47 reads 33:00.
    EXPECT_EQ(g.x_labels[29], "24:00");
    EXPECT_EQ(g.x_labels[47], "33:00");
}

} // namespace
