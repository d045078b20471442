#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "app/widget_kinds.h"
#include "app/window_layout.h"
#include "toolkit/widgets/table_cells.h"

// One widget of the frame, in draw order, and what is done with its kind.
struct FrameEntry {
    Widget* widget = nullptr;
    WidgetKind kind = WidgetKind::Label;
    const WidgetKindOps* ops = nullptr;
};

// The created widgets in the layout's draw order, each set to draw into d.
int frame_entries(FrameEntry (&e)[slot_count], Drawable d);

// The table's changed cells alone, showing shown, as its draw paints them.
void draw_table_cells(Widget& table, const ShownCells& shown, const std::vector<CellRun>& cells);
