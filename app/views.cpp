/*
 * Copies the sample history into the widgets: the graph takes the rates of its tail, the table the
 * last rows, and the two labels formatted text. Nothing is drawn here, so a caller renders
 * afterwards.
 */
#include "app/views.h"

#include "app/app_widgets.h"
#include "app/monitor_state.h"
#include "app/report.h"
#include "app/sample_history.h"

namespace {

void update_graph(Graph& graph, const SampleHistory& h)
{
    graph.series.clear();
    graph.view_first = 0;
    graph.view_count = 0;
    const size_t first = graph_tail_start(h);
    graph.add_series("pgmajfault/s", Rgb{200, 30, 30}, major_rates(h, first, h.rows.size()));
    graph.add_series("pgscan/s", Rgb{30, 120, 200}, scan_rates(h, first, h.rows.size()));
    graph.x_labels = graph_x_labels(h.rows.size());
}

void update_table(ListView& table, const SampleHistory& h, const std::string& entry_text)
{
    table.rows.clear();
    table.selected = 0;
    table.first_visible = 0;
    add_table_columns(table);
    const size_t shown = static_cast<size_t>(table_row_count(entry_text));
    const size_t r = h.rows.size();
    // Starts at the oldest row still shown, without letting the unsigned subtraction wrap: with 50
    // samples and 20 shown, k runs from 30 to 49; with 100 shown, it starts at 0.
    for (size_t k = shown < r ? r - shown : 0; k < r; ++k)
        table.rows.push_back(table_row(h, k));
}

} // namespace

void update_views()
{
    const AppWidgets& w = app_widgets;
    const SampleHistory& h = sample_history;
    if (w.graph())
        update_graph(*w.graph(), h);
    if (w.table())
        update_table(*w.table(), h, w.rows_entry() ? w.rows_entry()->text : std::string());
    set_label_text(w.footer(), footer_text(h, monitor_state.live_source));
}

void update_cumulative_label()
{
    set_label_text(app_widgets.cumulative(), cumulative_text(monitor_state));
}
