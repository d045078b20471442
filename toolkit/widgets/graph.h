#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/pointer_marks.h"
#include "toolkit/widgets/graph_series.h"
#include "toolkit/widgets/widget.h"

// Series over a common index axis with value ticks, index labels, legend and a
// crosshair read-out; zoomed by wheel and keys, panned by dragging.
class Graph : public Widget {
public:
    std::vector<GraphSeries> series;
    std::vector<std::string> x_labels;
    double view_first = 0;
    double view_count = 0;
    bool auto_range = true;
    double fixed_min = 0;
    double fixed_max = 1;
    int min_margin = 56;
    int left_margin = 56;
    int bottom_margin = 20;
    bool dragging = false;
    int drag_x = 0;
    double drag_first = 0;
    bool crosshair = false;
    int pointer_x = 0;
    int pointer_y = 0;
    Rgb background;
    Rgb grid;
    Rgb axis;
    std::function<void(double first, double count)> on_view_change;

    Graph(Display* display, int screen, Drawable drawable, GC gc, UiContext* ui, int x, int y, int width, int height);

    void add_series(const std::string& name, Rgb colour, const std::vector<double>& values);
    void value_range(double& min, double& max) const;
    double slot_width() const;
    void zoom(double factor, double anchor);
    bool press(int x, int y, int button);
    bool release(int button);
    void motion(int x, int y);
    bool key(unsigned keysym);
    // Sets left_margin from the value labels, as draw does first.
    void lay_out();
    void draw();
    // Where draw may paint, after lay_out: its framed panel, and every text
    // and series, which may pass the panel; nothing when hidden.
    DrawnExtent drawn_extent() const;
    // Where its crosshair and read-out paint, after lay_out; and those alone,
    // as draw paints them last, over what it painted before them.
    PointerMarks pointer_marks() const;
    void draw_marks();

    // N: the longest series. K: the visible count. F and E: the drawn index range [F, E).
    int data_length() const;
    double visible_count() const;
    int first_drawn() const;
    int end_drawn() const;
    // The plot rectangle for the last left margin.
    int plot_left() const { return x1 + left_margin; }
    int plot_width() const { return x2 - x1 - left_margin - 8; }
    int plot_top() const { return y1 + 6; }
    int plot_height() const { return y2 - y1 - bottom_margin - 12; }
    int x_of(int i) const;
    int y_of(double v, double min, double max) const;
    // The plot with its frame's right column and bottom row.
    BoxRect plot_rect() const;
    // Index labels are drawn every stride indices; 0 without data.
    int label_stride() const;

private:
    void notify(double first, double count);
    std::vector<std::string> value_labels(const std::vector<double>& tick_values) const;
    int margin_for(const Style& style, const std::vector<std::string>& labels) const;
    int value_label_x(const Style& style, const std::string& label) const;
    // f(tick x, label, text x, baseline) for each index label drawn.
    template <typename F>
    void each_index_label(const Style& style, F&& f) const;
    std::string legend_entry(const GraphSeries& s) const;
    bool crosshair_shown() const;
    int readout_x(int width) const;
    BoxRect series_extent() const;
    BoxRect index_axis_extent(const Style& style) const;
    BoxRect readout_box(const Style& style, const std::string& line) const;
    void draw_value_axis(const Style& style, const std::vector<double>& tick_values,
                         const std::vector<std::string>& labels, double min, double max);
    void draw_series(const GraphSeries& s, double min, double max);
    void draw_candle(const GraphSeries& s, int i, double min, double max);
    void draw_index_axis(const Style& style);
    void draw_legend(const Style& style);
    void draw_crosshair(const Style& style, double min, double max);
    std::string readout(double min, double max) const;
};
