#include "toolkit/widgets/widget_fingerprint.h"

#include "toolkit/render/fingerprint.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/text_entry.h"

namespace {

void add_style(Fingerprint& f, const Style& s)
{
    f.add(s.fill_pixel).add(s.alt_fill_pixel).add(s.border_pixel).add(s.text_pixel);
    f.add(s.fill).add(s.alt_fill).add(s.border).add(s.text);
    f.add(s.smooth).add(s.radius).add(s.border_width).add(s.font).add(s.name);
}

// What every widget's boxes are made of: its place and state, its resolved
// style and whether the rounded look is on.
Fingerprint common(const Widget& w)
{
    Fingerprint f;
    f.add(w.drawable).add(w.x1).add(w.y1).add(w.x2).add(w.y2).add(w.style_name);
    f.add(w.visible).add(w.enabled).add(w.focused).add(rounded_active());
    add_style(f, w.resolve_style());
    return f;
}

// The boxes' digest taken, then the widget's other drawing inputs, from its
// leading fields on.
WidgetDigest finish(Fingerprint& f, const Widget& w)
{
    WidgetDigest d;
    d.boxes = f.value;
    f.add(w.class_name).add(w.text);
    return d;
}

void add_columns(Fingerprint& f, const std::vector<ListColumn>& columns)
{
    f.add(columns.size());
    for (const ListColumn& c : columns)
        f.add(c.name).add(c.width);
}

void add_series(Fingerprint& f, const std::vector<GraphSeries>& series)
{
    f.add(series.size());
    for (const GraphSeries& s : series) {
        f.add(s.name).add(s.colour).add(s.kind).add(s.values).add(s.rising).add(s.falling);
        f.add(s.candles.size());
        for (const Candle& c : s.candles)
            f.add(c.open).add(c.high).add(c.low).add(c.close);
    }
}

} // namespace

WidgetDigest widget_digest(const Label& w)
{
    Fingerprint f = common(w);
    WidgetDigest d = finish(f, w);
    f.add(w.h_align).add(w.v_align).add(w.wrap).add(w.show_highlight).add(w.strip_mnemonics);
    f.add(w.highlight_start).add(w.highlight_end).add(w.disabled_text).add(w.highlight);
    d.all = d.all_but_texts = d.all_but_pointer = f.value;
    return d;
}

WidgetDigest widget_digest(const Button& w)
{
    Fingerprint f = common(w);
    f.add(w.pressed);
    WidgetDigest d = finish(f, w);
    f.add(w.inner_outline).add(w.disabled_text);
    d.all = d.all_but_texts = d.all_but_pointer = f.value;
    return d;
}

WidgetDigest widget_digest(const TextEntry& w)
{
    Fingerprint f = common(w);
    f.add(w.background).add(w.disabled_background);
    WidgetDigest d = finish(f, w);
    f.add(w.placeholder).add(w.cursor).add(w.anchor).add(w.scroll_x).add(w.max_length).add(w.editable);
    f.add(w.masked).add(w.reveal).add(w.align).add(w.case_mode).add(w.digits_only);
    f.add(w.hide_selection_unfocused).add(w.select_all_on_click).add(w.selecting).add(w.caret_visible);
    f.add(w.focus_border).add(w.selection).add(w.placeholder_text).add(w.disabled_text).add(w.caret);
    d.all = d.all_but_texts = d.all_but_pointer = f.value;
    return d;
}

// A table's header boxes lie over its background and border and the header's
// earlier cells; in the other modes the boxes lie among the rows.
WidgetDigest widget_digest(const ListView& w)
{
    Fingerprint f = common(w);
    f.add(w.mode).add(w.background).add(w.disabled_text).add(w.header_height);
    add_columns(f, w.columns);
    if (w.mode != Details)
        f.add(w.rows).add(w.selected).add(w.first_visible).add(w.selection);
    WidgetDigest d = finish(f, w);
    f.add(w.selected).add(w.first_visible).add(w.row_height).add(w.selection).add(w.grid);
    // The rows it draws: in Details mode only those that fit, so a watch whose
    // newest samples are out of sight leaves the table as it is.
    const int drawn = w.details_rows_drawn();
    f.add(drawn);
    d.all_but_texts = f.value;
    for (int k = 0; k < drawn; ++k)
        f.add(w.rows[static_cast<size_t>(w.first_visible + k)]);
    d.all = d.all_but_pointer = f.value;
    return d;
}

WidgetDigest widget_digest(const Graph& w)
{
    Fingerprint f = common(w);
    f.add(w.background);
    WidgetDigest d = finish(f, w);
    add_series(f, w.series);
    f.add(w.x_labels).add(w.view_first).add(w.view_count).add(w.auto_range);
    // Not left_margin: draw sets it before it reads it.
    f.add(w.fixed_min).add(w.fixed_max).add(w.min_margin).add(w.bottom_margin);
    f.add(w.dragging).add(w.drag_x).add(w.drag_first).add(w.grid).add(w.axis);
    d.all_but_pointer = f.value;
    f.add(w.crosshair).add(w.pointer_x).add(w.pointer_y);
    d.all = d.all_but_texts = f.value;
    return d;
}
