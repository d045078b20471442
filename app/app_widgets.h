#pragma once

#include <X11/Xlib.h>

#include <string>

#include "app/window_layout.h"
#include "toolkit/render/style.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/text_entry.h"

// The twelve widgets of the main window by their slot in the layout, created
// once, never destroyed; null before they are created. Each has its typed
// accessor.
struct AppWidgets {
    Widget* at[slot_count] = {};

    template <typename W>
    W* of(Slot slot) const
    {
        return static_cast<W*>(at[static_cast<int>(slot)]);
    }
    Label* header() const { return of<Label>(Slot::Header); }
    Label* status() const { return of<Label>(Slot::StatusLine); }
    Label* cumulative() const { return of<Label>(Slot::Cumulative); }
    Graph* graph() const { return of<Graph>(Slot::Graph); }
    ListView* table() const { return of<ListView>(Slot::Table); }
    Label* top_label() const { return of<Label>(Slot::TopLabel); }
    TextEntry* rows_entry() const { return of<TextEntry>(Slot::RowsEntry); }
    Button* refresh() const { return of<Button>(Slot::Refresh); }
    Button* stop() const { return of<Button>(Slot::Stop); }
    Button* example() const { return of<Button>(Slot::Example); }
    Button* selftest() const { return of<Button>(Slot::Selftest); }
    Label* footer() const { return of<Label>(Slot::Footer); }
};

extern AppWidgets app_widgets;

// The widget of a slot, null before it is created.
inline Widget* app_widget(Slot slot)
{
    return app_widgets.at[static_cast<int>(slot)];
}

constexpr const char* header_text = "faultwatch -- page reclaim and major fault rate monitor";

// Replaces the table's columns by the nine sample columns.
void add_table_columns(ListView& table);

// Creates the widgets at their boxes in the window's layout with their texts
// and theme colours; the buttons' actions are wired by wire_app_buttons.
void create_app_widgets(Display* display, int screen, Window window, GC gc, UiContext* ui);

// The one way the application changes a label's text; clears its highlight.
// Nothing happens before the label exists.
void set_label_text(Label* label, const std::string& text);
