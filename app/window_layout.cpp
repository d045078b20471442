/*
 * Holds the fixed table of widget boxes and derives the input order from it. The rows must stay in
 * Slot order, because layout_of indexes the table by slot, and the sort below looks up each
 * dispatch number that way.
 */
#include "app/window_layout.h"

#include <algorithm>

// Presses go to the buttons first, then the rows entry, the graph and the table.
const LayoutRow window_layout[slot_count] = {
    {Slot::Header, WidgetKind::Label, 20, 12, 920, 26, -1, -1},
    {Slot::StatusLine, WidgetKind::Label, 20, 40, 920, 26, -1, 0},
    {Slot::Cumulative, WidgetKind::Label, 20, 68, 920, 26, -1, 1},
    {Slot::Graph, WidgetKind::Graph, 20, 100, 920, 190, 5, -1},
    {Slot::Table, WidgetKind::ListView, 20, 300, 920, 230, 6, -1},
    {Slot::TopLabel, WidgetKind::Label, 20, 545, 45, 34, -1, -1},
    {Slot::RowsEntry, WidgetKind::TextEntry, 70, 545, 60, 34, 4, 3},
    {Slot::Refresh, WidgetKind::Button, 150, 545, 100, 34, 0, -1},
    {Slot::Stop, WidgetKind::Button, 260, 545, 80, 34, 1, -1},
    {Slot::Example, WidgetKind::Button, 350, 545, 180, 34, 2, -1},
    {Slot::Selftest, WidgetKind::Button, 540, 545, 165, 34, 3, -1},
    {Slot::Footer, WidgetKind::Label, 20, 600, 920, 28, -1, 2},
};

const DispatchOrder& dispatch_order()
{
    // Built on the first call and kept, since the table is constant.
    static const DispatchOrder order = [] {
        DispatchOrder o;
        for (const LayoutRow& row : window_layout)
            if (row.dispatch >= 0)
                o.slots[o.count++] = row.slot;
        // The seven slots collected in draw order start with Graph (5), Table (6), RowsEntry (4);
        // sorted, they run Refresh, Stop, Example, Selftest, RowsEntry, Graph, Table.
        std::sort(o.slots, o.slots + o.count,
                  [](Slot a, Slot b) { return layout_of(a).dispatch < layout_of(b).dispatch; });
        return o;
    }();
    return order;
}
