#include "app/monitor_views.h"

#include "app/monitor_state.h"
#include "app/report.h"
#include "app/sample_history.h"

const TableColumnSpec table_columns[table_column_count] = {
    {"SAMPLE", 60},      {"T(s)", 60},        {"PGFAULT/s", 95},    {"PGMAJFLT/s", 95}, {"SCAN_KSW/s", 95},
    {"SCAN_DIR/s", 95},  {"STEAL_KSW/s", 100}, {"STEAL_DIR/s", 100}, {"SPARK", 130},
};

MonitorViews monitor_views;

void set_status_text(const std::string& text)
{
    monitor_views.status = text;
}

void update_views()
{
    const SampleHistory& h = sample_history;
    MonitorViews& v = monitor_views;
    v.graph_series.clear();
    v.graph_series.push_back(GraphLine{"pgmajfault/s", Rgb{200, 30, 30}, graph_tail(h.major_rates)});
    v.graph_series.push_back(GraphLine{"pgscan/s", Rgb{30, 120, 200}, graph_tail(h.scan_rates)});
    v.graph_x_labels = graph_x_labels(h.major_rates.size());

    v.table_rows.clear();
    size_t shown = static_cast<size_t>(table_row_count(v.rows_entry_text));
    size_t r = h.rows.size();
    size_t first = shown < r ? r - shown : 0;
    for (size_t k = first; k < r; ++k)
        v.table_rows.push_back(table_row(h, k));

    v.footer = footer_text(h, monitor_state.live_source);
}

void update_cumulative_label()
{
    monitor_views.cumulative = cumulative_text(monitor_state);
}
