/*
 * Builds the main window's widgets and keeps pointers to them in one global struct that event
 * handling and frame drawing read. Each helper constructs a widget at the box of its layout slot,
 * then sets text, callback or colours, handing the widget's own colour to the theme lookup as the
 * fallback. The pointers are null until create_app_widgets has run. Key and motion handling use
 * them without a check, so creation has to come before the first event is dispatched.
 */
#include "app/app_widgets.h"

#include "app/selftest.h"
#include "app/watch_actions.h"
#include "app/window_layout.h"

AppWidgets app_widgets;

namespace {

struct TableColumnSpec {
    const char* name;
    int width;
};

// The columns are added in this order. The widths sum to 830: twice 60, four times 95, twice 100
// and 130.
const TableColumnSpec table_columns[] = {
    {"SAMPLE", 60},     {"T(s)", 60},         {"PGFAULT/s", 95},    {"PGMAJFLT/s", 95}, {"SCAN_KSW/s", 95},
    {"SCAN_DIR/s", 95}, {"STEAL_KSW/s", 100}, {"STEAL_DIR/s", 100}, {"SPARK", 130},
};

// What every widget is constructed with. Theme colours below keep the widget's
// own default without a theme.
struct Place {
    Display* display;
    int screen;
    Window window;
    GC gc;
    UiContext* ui;
};

// A widget of the kind W at its slot's box.
template <typename W>
W* make(const Place& p, Slot slot)
{
    const LayoutRow& r = layout_of(slot);
    return new W(p.display, p.screen, p.window, p.gc, p.ui, r.x, r.y, r.width, r.height);
}

Label* make_label(const Place& p, Slot slot, const std::string& text)
{
    Label* label = make<Label>(p, slot);
    label->highlight = pick_colour(ThemeSlot::Surface, label->highlight);
    // This also resets the highlight range, so a new label starts without one whatever its
    // constructor left.
    set_label_text(label, text);
    return label;
}

Button* make_button(const Place& p, Slot slot, const char* text, void (*action)())
{
    Button* button = make<Button>(p, slot);
    button->text = text;
    button->on_click = action;
    return button;
}

Graph* make_graph(const Place& p)
{
    Graph* graph = make<Graph>(p, Slot::Graph);
    graph->series.clear();
    graph->view_first = 0;
    graph->view_count = 0;
    graph->background = pick_colour(ThemeSlot::Background, graph->background);
    graph->grid = pick_colour(ThemeSlot::Border, graph->grid);
    graph->axis = pick_colour(ThemeSlot::MutedText, graph->axis);
    return graph;
}

ListView* make_table(const Place& p)
{
    ListView* table = make<ListView>(p, Slot::Table);
    add_table_columns(*table);
    table->background = pick_colour(ThemeSlot::Surface, table->background);
    table->selection = pick_colour(ThemeSlot::Selection, table->selection);
    table->grid = pick_colour(ThemeSlot::Border, table->grid);
    table->disabled_text = pick_colour(ThemeSlot::Text, table->disabled_text);
    return table;
}

TextEntry* make_rows_entry(const Place& p)
{
    TextEntry* entry = make<TextEntry>(p, Slot::RowsEntry);
    entry->set_text("20");
    entry->placeholder.clear();
    entry->background = pick_colour(ThemeSlot::Surface, entry->background);
    return entry;
}

} // namespace

void add_table_columns(ListView& table)
{
    // Without this a second call would append, leaving 18 columns instead of nine.
    table.columns.clear();
    for (const TableColumnSpec& c : table_columns)
        table.add_column(c.name, c.width);
}

void create_app_widgets(Display* display, int screen, Window window, GC gc, UiContext* ui)
{
    // All widgets share this one GC, so line or clip state left by one draw is still set when the
    // next begins.
    const Place p{display, screen, window, gc, ui};
    AppWidgets& w = app_widgets;
    // The type made for a slot has to agree with the kind in that slot's layout row: event
    // dispatch and frame entries cast the widget to that kind with an unchecked static_cast.
    w.header = make_label(p, Slot::Header, header_text);
    w.status = make_label(p, Slot::StatusLine, "starting live watch...");
    w.cumulative = make_label(p, Slot::Cumulative, "");
    w.graph = make_graph(p);
    w.table = make_table(p);
    w.top_label = make_label(p, Slot::TopLabel, "Top:");
    w.rows_entry = make_rows_entry(p);
    w.refresh = make_button(p, Slot::Refresh, "Refresh", start_live_watch);
    w.stop = make_button(p, Slot::Stop, "Stop", stop_live_watch);
    w.example = make_button(p, Slot::Example, "Show example data", show_example_data);
    w.selftest = make_button(p, Slot::Selftest, "Run selftest", run_selftest);
    w.footer = make_label(p, Slot::Footer, "");
}

void set_label_text(Label* label, const std::string& text)
{
    if (!label)
        return;
    label->text = text;
    // The old range indexes the previous text. A highlight from 10 to 20 would lie past the end of
    // a new text such as "Top:", which has 4 characters.
    label->highlight_start = -1;
    label->highlight_end = -1;
}
