#pragma once

#include <X11/Xlib.h>

#include <string>

#include "toolkit/render/style.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/text_entry.h"

// The twelve widgets of the main window, created once, never destroyed.
struct AppWidgets {
    Label* header = nullptr;
    Label* status = nullptr;
    Label* cumulative = nullptr;
    Graph* graph = nullptr;
    ListView* table = nullptr;
    Label* top_label = nullptr;
    TextEntry* rows_entry = nullptr;
    Button* refresh = nullptr;
    Button* stop = nullptr;
    Button* example = nullptr;
    Button* selftest = nullptr;
    Label* footer = nullptr;
};

extern AppWidgets app_widgets;

constexpr const char* header_text = "faultwatch -- page reclaim and major fault rate monitor";

// Replaces the table's columns by the nine sample columns.
void add_table_columns(ListView& table);

// Creates the widgets at their boxes in the window's layout with their texts,
// callbacks and theme colours.
void create_app_widgets(Display* display, int screen, Window window, GC gc, UiContext* ui);

// The one way the application changes a label's text; clears its highlight.
// Nothing happens before the label exists.
void set_label_text(Label* label, const std::string& text);
