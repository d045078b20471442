#pragma once

#include <cstdint>
#include <vector>

#include "app/window_layout.h"
#include "toolkit/widgets/table_cells.h"
#include "toolkit/widgets/widget_fingerprint.h"
#include "toolkit/widgets/widget.h"

// One widget of the frame, in draw order, without knowing its kind.
struct FrameEntry {
    Widget* widget = nullptr;
    WidgetKind kind = WidgetKind::Label;
    WidgetDigest (*digest)(const Widget&) = nullptr;
    DrawnExtent (*extent)(Widget&) = nullptr;
    // Draws it, starting from a solid line of width 1.
    void (*draw)(Widget&) = nullptr;
};

// The created widgets in the layout's draw order, each set to draw into d.
int frame_entries(FrameEntry (&e)[slot_count], Drawable d);

// The table's changed cells alone, showing shown, as its draw paints them.
void draw_table_cells(Widget& table, const ShownCells& shown, const std::vector<CellRun>& cells);
