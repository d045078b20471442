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

// The leading fields, the resolved style and whether the rounded look is on.
Fingerprint common(const Widget& w)
{
    Fingerprint f;
    f.add(w.drawable).add(w.x1).add(w.y1).add(w.x2).add(w.y2).add(w.class_name).add(w.text).add(w.style_name);
    f.add(w.visible).add(w.enabled).add(w.focused).add(rounded_active());
    add_style(f, w.resolve_style());
    return f;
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

uint64_t widget_fingerprint(const Label& w)
{
    Fingerprint f = common(w);
    f.add(w.h_align).add(w.v_align).add(w.wrap).add(w.show_highlight).add(w.strip_mnemonics);
    f.add(w.highlight_start).add(w.highlight_end).add(w.disabled_text).add(w.highlight);
    return f.value;
}

uint64_t widget_fingerprint(const Button& w)
{
    Fingerprint f = common(w);
    f.add(w.pressed).add(w.inner_outline).add(w.disabled_text);
    return f.value;
}

uint64_t widget_fingerprint(const TextEntry& w)
{
    Fingerprint f = common(w);
    f.add(w.placeholder).add(w.cursor).add(w.anchor).add(w.scroll_x).add(w.max_length).add(w.editable);
    f.add(w.masked).add(w.reveal).add(w.align).add(w.case_mode).add(w.digits_only);
    f.add(w.hide_selection_unfocused).add(w.select_all_on_click).add(w.selecting).add(w.caret_visible);
    f.add(w.background).add(w.disabled_background).add(w.focus_border).add(w.selection);
    f.add(w.placeholder_text).add(w.disabled_text).add(w.caret);
    return f.value;
}

uint64_t widget_fingerprint(const ListView& w)
{
    return Fingerprint().add(table_frame_fingerprint(w)).add(w.rows).value;
}

uint64_t table_frame_fingerprint(const ListView& w)
{
    Fingerprint f = common(w);
    add_columns(f, w.columns);
    f.add(w.mode).add(w.selected).add(w.first_visible).add(w.header_height).add(w.row_height);
    f.add(w.background).add(w.selection).add(w.grid).add(w.disabled_text).add(w.details_rows_drawn());
    return f.value;
}

uint64_t widget_fingerprint(const Graph& w)
{
    Fingerprint f = common(w);
    add_series(f, w.series);
    f.add(w.x_labels).add(w.view_first).add(w.view_count).add(w.auto_range);
    // Not left_margin: draw sets it before it reads it.
    f.add(w.fixed_min).add(w.fixed_max).add(w.min_margin).add(w.bottom_margin);
    f.add(w.dragging).add(w.drag_x).add(w.drag_first).add(w.crosshair).add(w.pointer_x).add(w.pointer_y);
    f.add(w.background).add(w.grid).add(w.axis);
    return f.value;
}
