/*
 * Wraps widgets of different classes in uniform entries, so the frame pass can fingerprint,
 * measure and draw them without switching on their type. The layout row's kind selects a set of
 * template instances that cast back to the concrete class. Collecting the entries also points each
 * widget at the frame's target, so it has to happen before anything is drawn.
 */
#include "app/frame_entries.h"

#include "toolkit/widgets/button.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/table_cells.h"
#include "toolkit/widgets/text_entry.h"

namespace {

template <typename W>
WidgetDigest digest_of(const Widget& w)
{
    return widget_digest(static_cast<const W&>(w));
}

template <typename W>
DrawnExtent extent_of(Widget& w)
{
    return static_cast<const W&>(w).drawn_extent();
}

// The graph lays out its margin, as its draw will, before it says where it draws.
template <>
DrawnExtent extent_of<Graph>(Widget& w)
{
    Graph& g = static_cast<Graph&>(w);
    // Laying out can change the graph, which is why extent takes a non-const widget while digest
    // does not.
    g.lay_out();
    return g.drawn_extent();
}

// Each widget starts from the line the graph and the outlines leave, solid
// and 1 wide, whichever widgets were drawn before it.
void start_line(const Widget& w)
{
    XGCValues values;
    values.line_width = 1;
    values.line_style = LineSolid;
    // The mask limits the change to these two fields; the rest of the shared GC, its clip
    // included, stays as the frame pass set it.
    XChangeGC(w.display, w.gc, GCLineWidth | GCLineStyle, &values);
}

template <typename W>
void draw_of(Widget& w)
{
    start_line(w);
    static_cast<W&>(w).draw();
}

template <typename W>
FrameEntry entry_of(Widget* w, WidgetKind kind)
{
    return FrameEntry{w, kind, digest_of<W>, extent_of<W>, draw_of<W>};
}

FrameEntry entry_for(const LayoutRow& row, Widget* w)
{
    switch (row.kind) {
    case WidgetKind::Label:
        return entry_of<Label>(w, row.kind);
    case WidgetKind::Button:
        return entry_of<Button>(w, row.kind);
    case WidgetKind::TextEntry:
        return entry_of<TextEntry>(w, row.kind);
    case WidgetKind::ListView:
        return entry_of<ListView>(w, row.kind);
    case WidgetKind::Graph:
        return entry_of<Graph>(w, row.kind);
    }
    return FrameEntry{};
}

} // namespace

int frame_entries(FrameEntry (&e)[slot_count], Drawable d)
{
    int n = 0;
    // Slots without a widget are skipped, so an entry's index is its place among the created
    // widgets, not its slot. The frame pass compares these indexes with the last frame's and
    // redraws everything when the count differs.
    for (const LayoutRow& row : window_layout)
        if (Widget* w = app_widget(row.slot)) {
            w->drawable = d;
            e[n++] = entry_for(row, w);
        }
    return n;
}

void draw_table_cells(Widget& table, const ShownCells& shown, const std::vector<CellRun>& cells)
{
    // This path bypasses draw_of, so the line state has to be reset here too.
    start_line(table);
    draw_cells(static_cast<const ListView&>(table), shown, cells);
}
