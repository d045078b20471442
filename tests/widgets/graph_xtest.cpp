#include "tests/widgets/draw_fixture.h"
#include "toolkit/widgets/graph.h"

namespace {

const Rgb red{200, 0, 0};
const Rgb axis{150, 150, 150};

Graph line_graph(Display* display, int screen, Window window, GC gc, UiContext* ctx)
{
    Graph graph(display, screen, window, gc, ctx, 10, 10, 600, 200);
    graph.series.clear();
    graph.x_labels.clear();
    std::vector<double> values;
    for (int i = 0; i < 10; ++i)
        values.push_back(i);
    graph.add_series("s", red, values);
    return graph;
}

using GraphPixels = WidgetDrawTest;

TEST_F(GraphPixels, LineLegendFrameAndBorder)
{
    Graph graph = line_graph(display, screen, window, gc, &ctx);
    graph.draw();
    const int px = graph.plot_left(), py = graph.plot_top(), pw = graph.plot_width(), ph = graph.plot_height();
    EXPECT_EQ(px, 66);
    EXPECT_GT(count(red, px + 1, py + 1, pw - 1, ph - 1), 2 * (graph.x_of(9) - graph.x_of(0)))
        << "a line two pixels wide from the first index to the last";
    // The line rises from the bottom left to the top right.
    EXPECT_EQ(rgb_at(window, graph.x_of(5), graph.y_of(5, -0.54, 9.54)), rgb_hex(red));
    // Legend swatch 8..26 right of the plot's left edge at baseline 32 - 4.
    EXPECT_EQ(count(red, px + 8, 27, 18, 3), 2 * 18);
    // Plot frame in the axis colour, widget border in the style's border colour.
    EXPECT_EQ(rgb_at(window, px, py + ph / 2), rgb_hex(axis));
    EXPECT_EQ(rgb_at(window, px + pw, py + ph / 2), rgb_hex(axis));
    EXPECT_EQ(rgb_at(window, 10, 100), rgb_hex(Rgb{60, 60, 60}));
    EXPECT_EQ(rgb_at(window, 610, 100), rgb_hex(Rgb{60, 60, 60}));
}

// Zoomed to 5 of 8 indices from view_first 0.95, the graph draws indices 0
// to 5, the first half a slot left of the plot: on a
// window of a sentinel colour, nothing outside the graph's rectangle
// changes, and nothing of the series lies outside the plot.
TEST_F(GraphPixels, ZoomedSeriesAndLabelsStayInsideTheGraph)
{
    const Rgb sentinel{1, 2, 3};
    background = sentinel;
    clear();
    Graph graph(display, screen, window, gc, &ctx, 100, 50, 600, 200);
    graph.series.clear();
    graph.x_labels.clear();
    for (int i = 0; i < 8; ++i)
        graph.x_labels.push_back(std::to_string(i * 10) + "s");
    graph.add_series("s", red, {0, 80, 10, 70, 20, 60, 30, 50});
    graph.view_first = 0.95;
    graph.view_count = 5;
    graph.motion(650, 100);
    graph.draw();
    ASSERT_LT(graph.x_of(graph.first_drawn()), graph.plot_left()) << "the first index lies left of the plot";
    EXPECT_EQ(differing(0, 0, 1000, 50), 0) << "above";
    EXPECT_EQ(differing(0, 251, 1000, 149), 0) << "below";
    EXPECT_EQ(differing(0, 50, 100, 201), 0) << "left";
    EXPECT_EQ(differing(701, 50, 299, 201), 0) << "right";
    // The series' colour only inside the plot, its frame's right column and bottom row included.
    const int px = graph.plot_left(), py = graph.plot_top();
    const int pe = px + graph.plot_width() + 1, pb = py + graph.plot_height() + 1;
    EXPECT_GT(count(red, px, py, pe - px, pb - py), 0);
    EXPECT_EQ(count(red, 100, 50, 601, 201) - count(red, px, py, pe - px, pb - py) - count(red, px + 8, 59, 18, 3), 0)
        << "outside the plot only the legend's swatch";
    // Index 0's tick and its label "0s" would stand left of the plot, under
    // the value labels: they are not drawn; "10s", whose slot is inside, is.
    EXPECT_EQ(count(Rgb{255, 255, 255}, 101, pb, px - 101, 249 - pb), (px - 101) * (249 - pb))
        << "nothing left of the plot below it";
    EXPECT_GT(count(axis, graph.x_of(1), pb, 1, 5), 0) << "the tick of index 1";
}

TEST_F(GraphPixels, DashedCrosshairAndReadoutBox)
{
    Graph graph = line_graph(display, screen, window, gc, &ctx);
    graph.draw();
    const int px = graph.plot_left(), py = graph.plot_top(), pw = graph.plot_width();
    const int pb = py + graph.plot_height();
    graph.motion(300, 150);
    clear();
    graph.draw();
    const int dashes = count(axis, 300, py + 1, 1, pb - py - 1);
    EXPECT_GT(dashes, (pb - py) / 4) << "vertical crosshair";
    EXPECT_LT(dashes, (pb - py) * 3 / 4) << "dashed, not solid";
    EXPECT_GT(count(axis, px + 1, 150, pw - 1, 1), pw / 4);
    EXPECT_LT(count(axis, px + 1, 150, pw - 1, 1), pw * 3 / 4);
    // The read-out box right of the pointer: its top edge at y1 + 12 from x 312.
    EXPECT_EQ(rgb_at(window, 312, 22), rgb_hex(axis));
    EXPECT_NE(rgb_at(window, 311, 22), rgb_hex(axis));

    // Near the right edge the box ends 2 pixels inside the plot frame, left of the pointer.
    const int near_edge = px + pw - 5;
    graph.motion(near_edge, 150);
    clear();
    graph.draw();
    EXPECT_EQ(rgb_at(window, px + pw - 2, 22), rgb_hex(axis));
    EXPECT_NE(rgb_at(window, px + pw - 1, 22), rgb_hex(axis));
    EXPECT_EQ(rgb_at(window, near_edge - 40, 22), rgb_hex(axis)) << "box extends left of the pointer";

    // Outside the plot there is no crosshair.
    graph.motion(px - 10, 150);
    clear();
    graph.draw();
    EXPECT_EQ(count(axis, px + 1, 150, pw - 1, 1), 0);
}

// A read-out wider than the plot (a narrow graph, long series names) starts
// left of the plot: the crosshair and the read-out change no pixel outside
// the plot, its frame's right column and bottom row included.
TEST_F(GraphPixels, AReadOutWiderThanThePlotStaysInsideIt)
{
    const auto pixels = [&](Graph& graph) {
        clear();
        graph.draw();
        std::vector<unsigned> out;
        XSync(display, False);
        XImage* image = XGetImage(display, window, 0, 0, 400, 300, AllPlanes, ZPixmap);
        for (int y = 0; image && y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                out.push_back(static_cast<unsigned>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        if (image)
            XDestroyImage(image);
        return out;
    };
    Graph graph(display, screen, window, gc, &ctx, 100, 50, 200, 200);
    graph.series.clear();
    graph.x_labels = {"0s", "10s", "20s", "30s"};
    graph.add_series("a long first series name", red, {1, 4, 2, 3});
    graph.add_series("a long second series name", Rgb{0, 120, 0}, {3, 1, 4, 2});
    const std::vector<unsigned> plain = pixels(graph);
    const int px = graph.plot_left(), py = graph.plot_top();
    const int pe = px + graph.plot_width() + 1, pb = py + graph.plot_height() + 1;
    graph.motion(px + graph.plot_width() / 2, py + 40);
    const std::vector<unsigned> crossed = pixels(graph);
    ASSERT_EQ(plain.size(), crossed.size());
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const size_t k = static_cast<size_t>(y * 400 + x);
            if (plain[k] == crossed[k])
                continue;
            ++(x >= px && x < pe && y >= py && y < pb ? inside : outside);
        }
    EXPECT_GT(inside, 0) << "the crosshair and the read-out are drawn";
    EXPECT_EQ(outside, 0) << "nothing of them outside the plot";
    // The box's top edge, at y1 + 12, runs from the plot's left edge: it is
    // wider than the plot.
    EXPECT_EQ(crossed[static_cast<size_t>(62 * 400 + px + 1)], rgb_hex(axis));
    EXPECT_NE(plain[static_cast<size_t>(62 * 400 + px + 1)], rgb_hex(axis));
}

// Each tick of the index axis, then its label: in 10x20 a label's top
// reaches the ticks' rows, and the first index's label, long enough to pass
// the later ticks, lies under them: every pixel of theirs in the axis colour,
// as without it.
TEST_F(GraphPixels, ALaterTickStandsOverAnEarlierLongLabel)
{
    ctx.styles.clear();
    add_style(ctx, "default", Rgb{225, 225, 225}, Rgb{190, 190, 190}, Rgb{60, 60, 60}, Rgb{20, 20, 20}, 0, 1, "10x20");
    ASSERT_NE(ctx.styles[0].font, nullptr) << "xfonts-base has 10x20";
    Graph graph = line_graph(display, screen, window, gc, &ctx);
    const int pb = graph.plot_top() + graph.plot_height();
    const int stride = graph.label_stride();
    ASSERT_GT(stride, 0);
    auto tick_pixels = [&](const std::string& label) {
        graph.x_labels.assign(10, "");
        graph.x_labels[0] = label;
        clear();
        graph.draw();
        std::vector<int> counts;
        for (int i = stride; i < 10; i += stride)
            counts.push_back(count(axis, graph.x_of(i), pb, 1, 5));
        return counts;
    };
    const std::vector<int> alone = tick_pixels("");
    ASSERT_FALSE(alone.empty());
    for (int n : alone)
        EXPECT_GE(n, 4);
    const std::string long_label(30, '7');
    ASSERT_GT(XTextWidth(ctx.styles[0].font, long_label.data(), 30) / 2, graph.x_of(stride) - graph.x_of(0));
    EXPECT_EQ(tick_pixels(long_label), alone);
}

TEST_F(GraphPixels, ThemedPanelHasNoBorder)
{
    use_theme("nord");
    Graph graph = line_graph(display, screen, window, gc, &ctx);
    graph.draw();
    const Theme& t = *current_theme;
    // The shaded panel's face is the background within its gradient.
    const unsigned face = rgb_at(window, 300, 180), bg = rgb_hex(theme_rgb(t, ThemeSlot::Background));
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((face >> shift) & 0xFF), static_cast<int>((bg >> shift) & 0xFF), 4) << shift;
    EXPECT_GT(count(red, graph.plot_left(), graph.plot_top(), graph.plot_width(), graph.plot_height()), 0);
    EXPECT_EQ(count(theme_rgb(t, ThemeSlot::Border), 10, 100, 1, 50), 0) << "no plain border over a shaded panel";
}

} // namespace
