#pragma once

#include <string>
#include <vector>

#include "toolkit/render/rgb.h"

// One line series of the graph.
struct GraphLine {
    std::string name;
    Rgb colour;
    std::vector<double> values;
};

struct TableColumnSpec {
    const char* name;
    int width;
};

constexpr int table_column_count = 9;
extern const TableColumnSpec table_columns[table_column_count];

// What the window's labels, graph and table show, rebuilt from the history.
struct MonitorViews {
    std::string status = "starting live watch...";
    std::string cumulative;
    std::string footer;
    std::vector<GraphLine> graph_series;
    std::vector<std::string> graph_x_labels;
    std::vector<std::vector<std::string>> table_rows;
    std::string rows_entry_text = "20";
};

extern MonitorViews monitor_views;

// Rebuilds the graph series and labels, the table rows and the footer; does not render.
void update_views();

// The cumulative counters line from the latest read.
void update_cumulative_label();

// Sets the status line.
void set_status_text(const std::string& text);
