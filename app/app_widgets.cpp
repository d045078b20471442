/*
 * Builds the main window's widgets in one pass and files each in app_widgets under its slot
 * number. create_app_widgets bundles the X handles into a Place; the make_ helpers hand it to
 * make, which takes the box from the layout and returns the typed widget so that its text and
 * colours can be set. Later label texts go through set_label_text, and add_table_columns can
 * rebuild the table's columns on its own.
 */
#include "app/app_widgets.h"

AppWidgets app_widgets;

namespace {

struct TableColumnSpec {
    const char* name;
    int width;
};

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

// A widget of the kind W at its slot's box, in its place among the widgets.
template <typename W>
W* make(const Place& p, Slot slot)
{
    const LayoutRow& r = layout_of(slot);
    W* w = new W(p.display, p.screen, p.window, p.gc, p.ui, r.x, r.y, r.width, r.height);
    // The type is dropped here and AppWidgets::of casts back unchecked, so W must be the type that
    // the slot's accessor names: Slot::Graph, for one, needs a Graph.
    app_widgets.at[static_cast<int>(slot)] = w;
    return w;
}

void make_label(const Place& p, Slot slot, const std::string& text)
{
    Label* label = make<Label>(p, slot);
    label->highlight = pick_colour(ThemeSlot::Surface, label->highlight);
    set_label_text(label, text);
}

void make_button(const Place& p, Slot slot, const char* text)
{
    make<Button>(p, slot)->text = text;
}

void make_graph(const Place& p)
{
    Graph* graph = make<Graph>(p, Slot::Graph);
    graph->series.clear();
    graph->view_first = 0;
    graph->view_count = 0;
    graph->background = pick_colour(ThemeSlot::Background, graph->background);
    graph->grid = pick_colour(ThemeSlot::Border, graph->grid);
    graph->axis = pick_colour(ThemeSlot::MutedText, graph->axis);
}

void make_table(const Place& p)
{
    ListView* table = make<ListView>(p, Slot::Table);
    add_table_columns(*table);
    table->background = pick_colour(ThemeSlot::Surface, table->background);
    table->selection = pick_colour(ThemeSlot::Selection, table->selection);
    table->grid = pick_colour(ThemeSlot::Border, table->grid);
    table->disabled_text = pick_colour(ThemeSlot::Text, table->disabled_text);
}

void make_rows_entry(const Place& p)
{
    TextEntry* entry = make<TextEntry>(p, Slot::RowsEntry);
    entry->set_text("20");
    entry->placeholder.clear();
    entry->background = pick_colour(ThemeSlot::Surface, entry->background);
}

} // namespace

void add_table_columns(ListView& table)
{
    // Emptying first keeps a second call at nine columns rather than eighteen.
    table.columns.clear();
    for (const TableColumnSpec& c : table_columns)
        table.add_column(c.name, c.width);
}

void create_app_widgets(Display* display, int screen, Window window, GC gc, UiContext* ui)
{
    const Place p{display, screen, window, gc, ui};
    make_label(p, Slot::Header, header_text);
    make_label(p, Slot::StatusLine, "starting live watch...");
    make_label(p, Slot::Cumulative, "");
    make_graph(p);
    make_table(p);
    make_label(p, Slot::TopLabel, "Top:");
    make_rows_entry(p);
    make_button(p, Slot::Refresh, "Refresh");
    make_button(p, Slot::Stop, "Stop");
    make_button(p, Slot::Example, "Show example data");
    make_button(p, Slot::Selftest, "Run selftest");
    make_label(p, Slot::Footer, "");
}

void set_label_text(Label* label, const std::string& text)
{
    // The accessors give null until create_app_widgets has run; a text set before that is dropped,
    // not kept for later.
    if (!label)
        return;
    label->text = text;
    // Both ends go to -1 because a range set for the former text need not fit the new one.
    label->highlight_start = -1;
    label->highlight_end = -1;
}
