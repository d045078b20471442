#pragma once

// The main window's widgets in draw order: later widgets paint over earlier ones.
enum class Slot : int {
    Header,
    StatusLine,
    Cumulative,
    Graph,
    Table,
    TopLabel,
    RowsEntry,
    Refresh,
    Stop,
    Example,
    Selftest,
    Footer
};

constexpr int slot_count = 12;

enum class WidgetKind { Label, Button, TextEntry, ListView, Graph };

constexpr int widget_kind_count = 5;

// One widget of the window: its kind, its box (x, y, width, height in window
// pixels), the order in which it is offered input, and whether the classic
// frame clears its box first.
struct LayoutRow {
    Slot slot;
    WidgetKind kind;
    int x, y, width, height;
    // Position among the widgets offered presses, releases and keys; -1: none.
    int dispatch;
    // Position among the boxes the classic look clears before drawing, as its
    // content changes between frames (a label paints no background); -1: none.
    int classic_clear;
};

// Indexed by Slot.
extern const LayoutRow window_layout[slot_count];

inline const LayoutRow& layout_of(Slot slot)
{
    return window_layout[static_cast<int>(slot)];
}

// The slots offered input, in dispatch order.
struct DispatchOrder {
    Slot slots[slot_count];
    int count = 0;
};

const DispatchOrder& dispatch_order();
