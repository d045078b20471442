#include "toolkit/widgets/graph.h"

#include <X11/keysym.h>

#include <climits>
#include <cmath>

#include "toolkit/render/frame_clip.h"
#include "toolkit/render/pointer_underlay.h"
#include "toolkit/render/shapes.h"
#include "toolkit/render/text_width.h"
#include "toolkit/widgets/graph_demo.h"
#include "toolkit/widgets/graph_scale.h"

namespace {

// X points are 16-bit; larger coordinates would wrap and draw garbage.
short clip16(int v)
{
    return static_cast<short>(std::max(SHRT_MIN, std::min(SHRT_MAX, v)));
}

// Truncates toward zero like a cast, but saturates far beyond any screen, where
// a cast would be undefined (a span of zero, values far off the plot).
int truncate_to_int(double v)
{
    constexpr double limit = 1 << 24;
    // Comparisons with NaN are false, so without this test a NaN would come out as the upper
    // limit.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::max(-limit, std::min(limit, v)));
}

void set_line(Display* display, GC gc, int width, int style)
{
    XGCValues values;
    values.line_width = width;
    values.line_style = style;
    XChangeGC(display, gc, GCLineWidth | GCLineStyle, &values);
}

// How far past its ends and its middle a line of the GC's width may paint.
int line_reach(Display* display, GC gc)
{
    XGCValues values;
    if (!XGetGCValues(display, gc, GCLineWidth, &values))
        return 8;
    return std::max(values.line_width, 1) / 2;
}

// Guards latest, whose back() is undefined on an empty vector.
bool has_latest(const GraphSeries& s)
{
    return s.kind == Line ? !s.values.empty() : !s.candles.empty();
}

double latest(const GraphSeries& s)
{
    return s.kind == Line ? s.values.back() : s.candles.back().close;
}

} // namespace

Graph::Graph(Display* display_, int screen_, Drawable drawable_, GC gc_, UiContext* ui_, int x, int y, int width,
             int height)
    : Widget(display_, screen_, drawable_, gc_, ui_, x, y, width, height, "XGraph", "Graph"),
      x_labels(half_hour_labels(48)), background(pick_colour(ThemeSlot::Background, Rgb{255, 255, 255})),
      grid(pick_colour(ThemeSlot::Border, Rgb{225, 225, 225})),
      axis(pick_colour(ThemeSlot::MutedText, Rgb{150, 150, 150}))
{
    // A new graph starts with a demonstration candle series and its five-point average, so series
    // is not empty after construction.
    GraphSeries demo;
    demo.name = "DEMO";
    demo.colour = Rgb{60, 60, 60};
    demo.kind = Candlesticks;
    demo.candles = demonstration_candles();
    series.push_back(demo);
    add_series("MA(5)", Rgb{230, 126, 34}, moving_average_5(demo.candles));
}

// Appends without looking for an existing name. The order of series is both the drawing order,
// later ones on top, and the order of the legend's rows.
void Graph::add_series(const std::string& name, Rgb colour, const std::vector<double>& values)
{
    GraphSeries s;
    s.name = name;
    s.colour = colour;
    s.values = values;
    series.push_back(s);
}

// The longest series sets the length; shorter ones simply end earlier, so each use of an index
// must check its own series.
int Graph::data_length() const
{
    size_t n = 0;
    for (const GraphSeries& s : series)
        n = std::max(n, s.length());
    return static_cast<int>(n);
}

double Graph::visible_count() const
{
    const int n = data_length();
    // A stored count of 0, or one larger than the data, means everything is visible. This also
    // covers data that shrank after a zoom.
    return view_count > 0 && view_count <= n ? view_count : n;
}

// Rounds down so that a partly visible first index is drawn. With view_first = 2.4 and 10 visible,
// the drawn indices are 2 to 12, and end_drawn returns 13.
int Graph::first_drawn() const
{
    return static_cast<int>(std::floor(view_first));
}

int Graph::end_drawn() const
{
    return static_cast<int>(std::ceil(view_first + visible_count()));
}

double Graph::slot_width() const
{
    const double k = visible_count();
    // Without data the whole plot counts as one slot, which avoids a division by zero here and in
    // the callers that divide by the slot width.
    return k > 0 ? plot_width() / k : plot_width();
}

int Graph::x_of(int i) const
{
    // The 0.5 puts the point in the middle of its slot: a plot 480 wide showing 48 points has
    // slots of 10, so the first point stands 5 pixels in.
    return plot_left() + truncate_to_int((i - view_first + 0.5) * slot_width());
}

int Graph::y_of(double v, double min, double max) const
{
    // Pixels grow downwards, so max lands on y1 + 6. With height 200 and a range of 0 to 10, the
    // value 7.5 gives y1 + 56.
    return y1 + 6 + truncate_to_int(plot_height() * (max - v) / (max - min));
}

void Graph::value_range(double& min, double& max) const
{
    if (!auto_range) {
        min = fixed_min;
        max = fixed_max;
        return;
    }
    // The limits start reversed, so hi < lo afterwards means that no value was seen. NaN values
    // fail both comparisons and leave the limits as they are.
    double lo = 1e300;
    double hi = -1e300;
    // Only drawn indices count, so the automatic range follows zoom and pan.
    const int first = std::max(first_drawn(), 0);
    const int end = end_drawn();
    for (const GraphSeries& s : series) {
        for (int i = first; i < end && i < static_cast<int>(s.length()); ++i) {
            const size_t k = static_cast<size_t>(i);
            if (s.kind == Line && k < s.values.size()) {
                lo = std::min(lo, s.values[k]);
                hi = std::max(hi, s.values[k]);
            } else if (s.kind != Line && k < s.candles.size()) {
                lo = std::min(lo, s.candles[k].low);
                hi = std::max(hi, s.candles[k].high);
            }
        }
    }
    if (hi < lo) {
        min = 0;
        max = 1;
        return;
    }
    // Adds 6 percent on both sides: 100 to 200 becomes 94 to 206. The small constant gives a flat
    // series at 5 a range above zero, which y_of divides by.
    const double d = (hi - lo) * 0.06 + 1e-9;
    min = lo - d;
    max = hi + d;
}

int Graph::label_stride() const
{
    const double k = visible_count();
    if (k <= 0)
        return 0;
    const int pw = plot_width();
    // Aims at one label per 90 pixels: a plot 480 wide has room for 5, so 48 points give a stride
    // of ceil(9.6) = 10. Below 180 pixels there is a single label's worth.
    const int d = pw < 180 ? 1 : pw / 90;
    return static_cast<int>(std::ceil(k / d));
}

void Graph::notify(double first, double count)
{
    if (on_view_change)
        on_view_change(first, count);
}

// Scales the visible count while the data position under anchor, a fraction of the plot's width,
// stays where it is. With 40 visible from 0, factor 0.8 and anchor 0.5, the count becomes 32 and
// first becomes 20 - 16 = 4, so position 20 remains in the middle.
void Graph::zoom(double factor, double anchor)
{
    const int n = data_length();
    if (n < 1)
        return;
    const double c = visible_count();
    // The minimum of 5 is applied last and wins over n. With 3 points the stored count is 5, which
    // visible_count reads as all of them, and notify is given 3.
    const double count = std::max(5.0, std::min(factor * c, static_cast<double>(n)));
    view_count = count;
    double first = anchor * c + view_first - anchor * count;
    // The right end is limited before the left, so when the count exceeds the data, the negative
    // result is raised to 0.
    first = std::min(first, n - count);
    first = std::max(first, 0.0);
    view_first = first;
    notify(first, std::min(count, static_cast<double>(n)));
}

bool Graph::press(int x, int y, int button)
{
    if (!visible || !contains(x, y) || !enabled)
        return false;
    focused = true;
    const int pw = plot_width();
    // The pointer's place in the plot as a fraction, held to 0..1 so that a wheel turn over the
    // margins zooms about the nearer edge.
    const double anchor = pw > 0 ? std::max(0.0, std::min(1.0, static_cast<double>(x - x1 - left_margin) / pw)) : 0;
    if (button == 4) {
        // Buttons 4 and 5 are the wheel in X. The factors 0.8 and 1.25 are reciprocal, so one step
        // each way restores the count unless a limit was hit.
        zoom(0.8, anchor);
    } else if (button == 5) {
        zoom(1.25, anchor);
    } else if (button == 1) {
        dragging = true;
        // motion computes from these starting values rather than from the last position, so
        // rounding does not build up during a drag.
        drag_x = x;
        drag_first = view_first;
    } else {
        return false;
    }
    return true;
}

bool Graph::release(int button)
{
    if (button != 1 || !dragging)
        return false;
    dragging = false;
    return true;
}

void Graph::motion(int x, int y)
{
    // Set on each movement, dragging or not. Nothing in these methods clears it; crosshair_shown
    // decides by the pointer's position.
    crosshair = true;
    pointer_x = x;
    pointer_y = y;
    if (!dragging)
        return;
    const double k = visible_count();
    // Dragging right shows earlier data: with slots of 10 pixels, 30 pixels to the right lower
    // first by 3.
    double first = drag_first + (drag_x - x) / slot_width();
    first = std::min(first, std::max(data_length() - k, 0.0));
    view_first = std::max(first, 0.0);
    notify(view_first, k);
}

bool Graph::key(unsigned keysym)
{
    if (!focused || !enabled)
        return false;
    const int n = data_length();
    const double k = visible_count();
    // The arrow keys pan by a tenth of what is visible, so the step shrinks as the view zooms in.
    const double step = k * 0.1;
    switch (keysym) {
    case XK_plus:
    case XK_equal:
        zoom(0.8, 0.5);
        return true;
    case XK_minus:
        zoom(1.25, 0.5);
        return true;
    case XK_R:
    case XK_r:
    case XK_Home:
        view_first = 0;
        // Stores the present length, not 0, so the view does not widen by itself when data is
        // added later.
        view_count = n;
        notify(0, n);
        return true;
    case XK_Left:
        view_first = std::max(view_first - step, 0.0);
        notify(view_first, k);
        return true;
    case XK_Right:
        view_first = std::min(view_first + step, std::max(n - k, 0.0));
        notify(view_first, k);
        return true;
    default:
        return false;
    }
}

// Right-aligns a value label 6 pixels from the plot. Drawing and drawn_extent both use it and so
// agree on the place.
int Graph::value_label_x(const Style& style, const std::string& label) const
{
    return plot_left() - text_width(style.font, label) - 6;
}

// The grid lines in one request and then the labels in another, when every
// label's ink ends left of where the lines start (the order then changes no
// pixel); else each line with its label, as the lines and labels lie.
void Graph::draw_value_axis(const Style& style, const std::vector<double>& tick_values,
                            const std::vector<std::string>& labels, double min, double max)
{
    const int px = plot_left();
    const int pw = plot_width();
    const int r = line_reach(display, gc);
    bool apart = true;
    for (size_t i = 0; i < tick_values.size(); ++i)
        apart = apart && text_box(style.font, labels[i], value_label_x(style, labels[i]), 0).xe <= px - r;
    for (size_t i = 0; i < tick_values.size(); ++i) {
        const int y = y_of(tick_values[i], min, max);
        XSetForeground(display, gc, pixel(grid));
        XDrawLine(display, drawable, gc, px, y, px + pw, y);
        if (!apart)
            draw_text(style, value_label_x(style, labels[i]), y + 4, labels[i]);
    }
    for (size_t i = 0; i < tick_values.size() && apart; ++i)
        draw_text(style, value_label_x(style, labels[i]), y_of(tick_values[i], min, max) + 4, labels[i]);
}

void Graph::draw_candle(const GraphSeries& s, int i, double min, double max)
{
    const Candle& c = s.candles[static_cast<size_t>(i)];
    const double sw = slot_width();
    const int ph = plot_height();
    const int x = x_of(i);
    // An unchanged price counts as rising.
    XSetForeground(display, gc, pixel(c.close >= c.open ? s.rising : s.falling));
    XDrawLine(display, drawable, gc, x, y_of(c.high, min, max), x, y_of(c.low, min, max));
    if (s.kind == OhlcBars) {
        // At least one pixel, otherwise the open and close ticks would vanish in narrow slots.
        const int k = std::max(1, static_cast<int>(sw * 0.35));
        XDrawLine(display, drawable, gc, x - k, y_of(c.open, min, max), x, y_of(c.open, min, max));
        XDrawLine(display, drawable, gc, x, y_of(c.close, min, max), x + k, y_of(c.close, min, max));
        return;
    }
    const int b = std::max(1, static_cast<int>(sw * 0.6));
    // Both ends of the body are truncated before the subtraction, so its lower edge is not rounded
    // twice. With height 200, a range of 0 to 10, open 4 and close 6, the body starts at 80 and is
    // 120 - 80 = 40 high.
    const int a = truncate_to_int((max - std::max(c.open, c.close)) / (max - min) * ph);
    const int h = truncate_to_int((max - std::min(c.open, c.close)) / (max - min) * ph) - a;
    // Equal open and close would give height 0, so the body is drawn at least one pixel high.
    XFillRectangle(display, drawable, gc, x - b / 2, y1 + 6 + a, static_cast<unsigned>(b),
                   static_cast<unsigned>(std::max(1, h)));
}

void Graph::draw_series(const GraphSeries& s, double min, double max)
{
    const int first = std::max(first_drawn(), 0);
    const int end = std::min(end_drawn(), static_cast<int>(s.length()));
    if (s.kind != Line) {
        // Checks candles itself as well, because that is the vector draw_candle indexes without a
        // test.
        for (int i = first; i < end && i < static_cast<int>(s.candles.size()); ++i)
            draw_candle(s, i, min, max);
        return;
    }
    std::vector<XPoint> points;
    for (int i = first; i < end && i < static_cast<int>(s.values.size()); ++i)
        points.push_back(XPoint{clip16(x_of(i)), clip16(y_of(s.values[static_cast<size_t>(i)], min, max))});
    if (points.size() < 2)
        return;
    XSetForeground(display, gc, pixel(s.colour));
    set_line(display, gc, 2, LineSolid);
    XDrawLines(display, drawable, gc, points.data(), static_cast<int>(points.size()), CoordModeOrigin);
    // The GC is shared, so the width goes back to 1 for the frames and axes drawn next.
    set_line(display, gc, 1, LineSolid);
}

template <typename F>
void Graph::each_index_label(const Style& style, F&& f) const
{
    const int stride = label_stride();
    if (stride <= 0)
        return;
    const int px = plot_left();
    const int pb = plot_top() + plot_height();
    // The first index drawn may lie left of the plot (a line comes in from
    // it): its label would stand under the value labels.
    for (int i = first_drawn(); i < end_drawn(); i += stride) {
        if (i < 0 || i >= static_cast<int>(x_labels.size()) || x_of(i) < px || x_of(i) > px + plot_width())
            continue;
        const std::string& label = x_labels[static_cast<size_t>(i)];
        f(x_of(i), label, x_of(i) - text_width(style.font, label) / 2, pb + 16);
    }
}

// The axis and its ticks, then the labels along their baseline, when no
// label's ink meets the axis or a tick; else each tick with its label.
void Graph::draw_index_axis(const Style& style)
{
    const int px = plot_left();
    const int pw = plot_width();
    const int pb = plot_top() + plot_height();
    const int r = line_reach(display, gc);
    bool apart = true;
    each_index_label(style, [&](int, const std::string& label, int x, int baseline) {
        apart = apart && (label.empty() || text_ink(style.font, label, x, baseline).y0 > pb + 4 + r);
    });
    XSetForeground(display, gc, pixel(axis));
    XDrawLine(display, drawable, gc, px, pb, px + pw, pb);
    each_index_label(style, [&](int tick_x, const std::string& label, int x, int baseline) {
        XSetForeground(display, gc, pixel(axis));
        XDrawLine(display, drawable, gc, tick_x, pb, tick_x, pb + 4);
        if (!apart)
            draw_text(style, x, baseline, label);
    });
    if (!apart)
        return;
    std::vector<TextAt> labels;
    each_index_label(style, [&](int, const std::string& label, int x, int) { labels.push_back(TextAt{x, &label}); });
    draw_text_run(style, pb + 16, labels.data(), static_cast<int>(labels.size()));
}

// The series' lines, then their texts, when each text's ink starts right of
// every line (the order then changes no pixel); else each line with its text.
void Graph::draw_legend(const Style& style)
{
    const int px = plot_left();
    bool apart = true;
    int baseline = y1 + 22;
    for (const GraphSeries& s : series) {
        apart = apart && text_box(style.font, legend_entry(s), px + 32, baseline).x0 > px + 28;
        baseline += 16;
    }
    baseline = y1 + 22;
    for (const GraphSeries& s : series) {
        XSetForeground(display, gc, pixel(s.colour));
        set_line(display, gc, 2, LineSolid);
        XDrawLine(display, drawable, gc, px + 8, baseline - 4, px + 26, baseline - 4);
        if (!apart) {
            set_line(display, gc, 1, LineSolid);
            draw_text(style, px + 32, baseline, legend_entry(s));
        }
        baseline += 16;
    }
    set_line(display, gc, 1, LineSolid);
    baseline = y1 + 22;
    for (const GraphSeries& s : series) {
        if (apart)
            draw_text(style, px + 32, baseline, legend_entry(s));
        baseline += 16;
    }
}

std::string Graph::legend_entry(const GraphSeries& s) const
{
    return has_latest(s) ? s.name + " " + format_number(latest(s)) : s.name;
}

bool Graph::crosshair_shown() const
{
    const int px = plot_left();
    const int py = plot_top();
    return crosshair && pointer_x >= px && pointer_x <= px + plot_width() && pointer_y >= py &&
           pointer_y <= py + plot_height();
}

int Graph::readout_x(int width) const
{
    // Right of the pointer until the box would leave the plot. With the plot ending at 500 and
    // text 120 wide, x is at most 370, and the box, 8 wider than the text, ends at 498.
    return std::min(pointer_x + 12, plot_left() + plot_width() - width - 10);
}

std::string Graph::readout(double min, double max) const
{
    // The reverse of x_of: 37 pixels into the plot, with slots of 10 and view_first = 2, gives
    // floor(5.7) = 5. Flooring comes first because truncation alone would turn -0.5 into index 0.
    const int j = truncate_to_int(std::floor((pointer_x - plot_left()) / slot_width() + view_first));
    std::string line;
    if (j >= 0 && j < static_cast<int>(x_labels.size()))
        line = x_labels[static_cast<size_t>(j)];
    // The reverse of y_of: the pointer's height turned back into a value, whether or not a series
    // has a point there.
    const double value = max - static_cast<double>(pointer_y - y1 - 6) / plot_height() * (max - min);
    line += "  v=" + format_number(value);
    // Must return before the cast below, which would turn a negative index into a huge one.
    if (j < 0)
        return line;
    const size_t k = static_cast<size_t>(j);
    for (const GraphSeries& s : series) {
        if (s.kind == Line && k < s.values.size()) {
            line += "  " + s.name + " " + format_number(s.values[k]);
        } else if (s.kind != Line && k < s.candles.size()) {
            const Candle& c = s.candles[k];
            line += "  O " + format_number(c.open) + " H " + format_number(c.high) + " L " + format_number(c.low) +
                    " C " + format_number(c.close);
        }
    }
    return line;
}

void Graph::draw_crosshair(const Style& style, double min, double max)
{
    const int px = plot_left();
    const int pw = plot_width();
    const int py = plot_top();
    const int pb = py + plot_height();
    if (!crosshair_shown())
        return;
    const std::string line = readout(min, max);
    // Clipped to the plot only when the read-out passes it: a clip is a request.
    const bool cut = !within(readout_box(style, line), plot_rect());
    if (cut)
        clip_within(display, gc, plot_rect());
    XSetForeground(display, gc, pixel(axis));
    set_line(display, gc, 1, LineOnOffDash);
    XDrawLine(display, drawable, gc, pointer_x, py, pointer_x, pb);
    XDrawLine(display, drawable, gc, px, pointer_y, px + pw, pointer_y);
    set_line(display, gc, 1, LineSolid);
    const int w = text_width(style.font, line);
    const int bx = readout_x(w);
    fill(background, bx, y1 + 12, w + 8, 16);
    XSetForeground(display, gc, pixel(axis));
    XDrawRectangle(display, drawable, gc, bx, y1 + 12, static_cast<unsigned>(w + 8), 16);
    draw_text(style, bx + 4, y1 + 24, line);
    if (cut)
        restore_frame_clip(display, gc);
}

int Graph::margin_for(const Style& style, const std::vector<std::string>& labels) const
{
    int label_width = 14;
    for (const std::string& label : labels)
        label_width = std::max(label_width, text_width(style.font, label) + 14);
    const int margin = std::max(min_margin, label_width);
    // Wide labels may take at most a third of the width, but never push the margin below
    // min_margin. At width 300 a label of 106 asks for 120 and gets 100.
    return (x2 - x1) / 3 < margin ? std::max(min_margin, (x2 - x1) / 3) : margin;
}

std::vector<std::string> Graph::value_labels(const std::vector<double>& tick_values) const
{
    std::vector<std::string> labels;
    for (double t : tick_values)
        labels.push_back(format_number(t));
    return labels;
}

// Sets the margin as draw would, without painting, so that pointer positions and drawn_extent can
// be worked out before a draw.
void Graph::lay_out()
{
    double min = 0;
    double max = 1;
    value_range(min, max);
    left_margin = margin_for(resolve_style(), value_labels(ticks(min, max)));
}

void Graph::draw()
{
    if (!visible)
        return;
    const Style style = resolve_style();
    XSetForeground(display, gc, pixel(background));
    fill_panel(display, drawable, gc, style, background, true, 1.0, x1, y1, x2, y2, true);
    double min = 0;
    double max = 1;
    value_range(min, max);
    const std::vector<double> tick_values = ticks(min, max);
    const std::vector<std::string> labels = value_labels(tick_values);
    left_margin = margin_for(style, labels);
    draw_value_axis(style, tick_values, labels, min, max);
    // A zoomed or panned view draws indices up to half a slot beyond the
    // plot's sides: the series stay inside the plot, the index labels inside
    // the widget. Clipped by the GC: a 2-wide line cut on the client would
    // change its end pixels.
    // The index axis is clipped only when it passes the widget: each clip is a
    // request, and most frames need none.
    clip_within(display, gc, plot_rect());
    for (const GraphSeries& s : series)
        draw_series(s, min, max);
    const BoxRect widget{x1, y1, x2 + 1, y2 + 1};
    const bool index_cut = !within(index_axis_extent(style), widget);
    if (index_cut)
        clip_within(display, gc, widget);
    else
        restore_frame_clip(display, gc);
    draw_index_axis(style);
    if (index_cut)
        restore_frame_clip(display, gc);
    XSetForeground(display, gc, pixel(axis));
    XDrawRectangle(display, drawable, gc, plot_left(), plot_top(), static_cast<unsigned>(std::max(plot_width(), 0)),
                   static_cast<unsigned>(std::max(plot_height(), 0)));
    draw_legend(style);
    keep_pointer_underlay(display, drawable, crosshair_shown() ? plot_rect() : BoxRect{});
    draw_crosshair(style, min, max);
    if (!take_panel_shaded()) {
        XSetForeground(display, gc, style.border_pixel);
        XDrawRectangle(display, drawable, gc, x1, y1, static_cast<unsigned>(x2 - x1), static_cast<unsigned>(y2 - y1));
    }
}

DrawnExtent Graph::drawn_extent() const
{
    if (!visible)
        return DrawnExtent{};
    const Style style = resolve_style();
    XFontStruct* font = style.font;
    BoxRect area = unite(box_outline_extent(x1, y1, x2, y2), intersect(series_extent(), plot_rect()));
    const BoxRect widget{x1, y1, x2 + 1, y2 + 1};
    // The value labels stand in the left margin, unless it was cut to a third
    // of the width (or less): then they may pass the panel.
    const bool margin_cut = (x2 - x1) / 3 <= left_margin;
    const bool readout_shown = crosshair_shown();
    double min = 0;
    double max = 1;
    if (margin_cut || readout_shown)
        value_range(min, max);
    if (margin_cut)
        for (double t : ticks(min, max)) {
            const std::string label = format_number(t);
            area = unite(area, text_box(font, label, value_label_x(style, label), y_of(t, min, max) + 4));
        }
    area = unite(area, intersect(index_axis_extent(style), widget));
    int baseline = y1 + 22;
    for (const GraphSeries& s : series) {
        area = unite(area, text_box(font, legend_entry(s), plot_left() + 32, baseline));
        baseline += 16;
    }
    if (readout_shown)
        area = unite(area, intersect(readout_box(style, readout(min, max)), plot_rect()));
    return DrawnExtent{unite(area, box_shadow_extent(x1, y1, x2, y2)), area};
}

void Graph::draw_marks()
{
    if (!visible)
        return;
    double min = 0;
    double max = 1;
    value_range(min, max);
    draw_crosshair(resolve_style(), min, max);
}

// The crosshair's dashed lines, a pixel to each side, and the read-out's box
// and ink, all within the plot, to which they are drawn clipped.
PointerMarks Graph::pointer_marks() const
{
    if (!visible || !crosshair_shown())
        return PointerMarks{};
    double min = 0;
    double max = 1;
    value_range(min, max);
    const BoxRect plot = plot_rect();
    return PointerMarks{intersect(BoxRect{pointer_x - 1, plot.y0, pointer_x + 2, plot.ye}, plot),
                        intersect(BoxRect{plot.x0, pointer_y - 1, plot.xe, pointer_y + 2}, plot),
                        intersect(readout_box(resolve_style(), readout(min, max)), plot)};
}

// The index labels' ink and their ticks, as drawn: beyond the widget's sides
// only in a zoomed or panned view.
BoxRect Graph::index_axis_extent(const Style& style) const
{
    const int pb = plot_top() + plot_height();
    BoxRect area;
    each_index_label(style, [&](int tick_x, const std::string& label, int x, int baseline) {
        area = unite(area, unite(BoxRect{tick_x, pb, tick_x + 1, pb + 5}, text_box(style.font, label, x, baseline)));
    });
    return area;
}

// The read-out's box and its text's ink, as drawn: wider than the plot when
// its line is.
BoxRect Graph::readout_box(const Style& style, const std::string& line) const
{
    const int w = text_width(style.font, line);
    const int bx = readout_x(w);
    return unite(BoxRect{bx, y1 + 12, bx + w + 9, y1 + 29}, text_box(style.font, line, bx + 4, y1 + 24));
}

// The plot with its frame's right column and bottom row: what the series and
// the crosshair are clipped to.
BoxRect Graph::plot_rect() const
{
    const int px = plot_left();
    const int py = plot_top();
    // Negative plot sizes count as 0, so a very small widget still gives a box of one pixel and
    // not a reversed one.
    return BoxRect{px, py, px + std::max(plot_width(), 0) + 1, py + std::max(plot_height(), 0) + 1};
}

// The series' lines and candles: their drawn indices may stand a slot beyond
// the plot's sides; an automatic range keeps them within its height (the
// lines 2 wide), a fixed one lets them leave it above or below. Drawn clipped
// to the plot.
BoxRect Graph::series_extent() const
{
    const int first = std::max(first_drawn(), 0);
    // The last drawn index itself, inclusive, so that x_of(last) is a real point. Without visible
    // data it is below first and the box is empty.
    const int last = std::min(end_drawn(), data_length()) - 1;
    if (last < first)
        return BoxRect{};
    // Room on either side of a point's centre: slots of 10 give 7, more than the 3 of half a
    // candle body or the 3 of an OHLC tick. The minimum of 2 covers the thick line when slots are
    // narrow.
    const int reach = std::max(2, static_cast<int>(slot_width() * 0.6) + 1);
    // With a fixed range a value may lie far outside the plot, so the box takes the full 16-bit
    // span of X coordinates and the caller cuts it to the plot.
    const int top = auto_range ? plot_top() - 1 : -32768;
    const int bottom = auto_range ? plot_top() + plot_height() + 2 : 32767;
    return BoxRect{x_of(first) - reach, top, x_of(last) + reach, bottom};
}
