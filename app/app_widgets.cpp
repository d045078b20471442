#include "app/app_widgets.h"

#include "app/selftest.h"
#include "app/watch_actions.h"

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

Label* make_label(const Place& p, int x, int y, int w, int h, const std::string& text)
{
    Label* label = new Label(p.display, p.screen, p.window, p.gc, p.ui, x, y, w, h);
    label->highlight = pick_colour(ThemeSlot::Surface, label->highlight);
    set_label_text(label, text);
    return label;
}

Button* make_button(const Place& p, int x, int w, const char* text, void (*action)())
{
    Button* button = new Button(p.display, p.screen, p.window, p.gc, p.ui, x, 545, w, 34);
    button->text = text;
    button->on_click = action;
    return button;
}

Graph* make_graph(const Place& p)
{
    Graph* graph = new Graph(p.display, p.screen, p.window, p.gc, p.ui, 20, 100, 920, 190);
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
    ListView* table = new ListView(p.display, p.screen, p.window, p.gc, p.ui, 20, 300, 920, 230);
    add_table_columns(*table);
    table->background = pick_colour(ThemeSlot::Surface, table->background);
    table->selection = pick_colour(ThemeSlot::Selection, table->selection);
    table->grid = pick_colour(ThemeSlot::Border, table->grid);
    table->disabled_text = pick_colour(ThemeSlot::Text, table->disabled_text);
    return table;
}

TextEntry* make_rows_entry(const Place& p)
{
    TextEntry* entry = new TextEntry(p.display, p.screen, p.window, p.gc, p.ui, 70, 545, 60, 34);
    entry->set_text("20");
    entry->placeholder.clear();
    entry->background = pick_colour(ThemeSlot::Surface, entry->background);
    return entry;
}

} // namespace

void add_table_columns(ListView& table)
{
    table.columns.clear();
    for (const TableColumnSpec& c : table_columns)
        table.add_column(c.name, c.width);
}

void create_app_widgets(Display* display, int screen, Window window, GC gc, UiContext* ui)
{
    const Place p{display, screen, window, gc, ui};
    AppWidgets& w = app_widgets;
    w.header = make_label(p, 20, 12, 920, 26, header_text);
    w.status = make_label(p, 20, 40, 920, 26, "starting live watch...");
    w.cumulative = make_label(p, 20, 68, 920, 26, "");
    w.graph = make_graph(p);
    w.table = make_table(p);
    w.top_label = make_label(p, 20, 545, 45, 34, "Top:");
    w.rows_entry = make_rows_entry(p);
    w.refresh = make_button(p, 150, 100, "Refresh", start_live_watch);
    w.stop = make_button(p, 260, 80, "Stop", stop_live_watch);
    w.example = make_button(p, 350, 180, "Show example data", show_example_data);
    w.selftest = make_button(p, 540, 165, "Run selftest", run_selftest);
    w.footer = make_label(p, 20, 600, 920, 28, "");
}

void set_label_text(Label* label, const std::string& text)
{
    if (!label)
        return;
    label->text = text;
    label->highlight_start = -1;
    label->highlight_end = -1;
}
