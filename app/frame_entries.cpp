/*
 * Lists the created widgets for a frame, aimed at its drawable, and redraws single table cells.
 */
#include "app/frame_entries.h"

#include "app/app_widgets.h"
#include "toolkit/widgets/list_view.h"

int frame_entries(FrameEntry (&e)[slot_count], Drawable d)
{
    int n = 0;
    // A slot without a widget leaves no gap: an index into e counts created widgets, not slots.
    for (const LayoutRow& row : window_layout)
        if (Widget* w = app_widget(row.slot)) {
            w->drawable = d;
            e[n++] = FrameEntry{w, row.kind, &kind_ops(row.kind)};
        }
    return n;
}

void draw_table_cells(Widget& table, const ShownCells& shown, const std::vector<CellRun>& cells)
{
    start_line(table);
    draw_cells(static_cast<const ListView&>(table), shown, cells);
}
