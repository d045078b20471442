#pragma once

#include <string>
#include <vector>

#include "app/monitor_state.h"
#include "app/sample_history.h"

// One of eight levels, 0..7, for v between lo and hi; 0 when hi - lo is not positive.
int sparkline_level(double v, double lo, double hi);

// The table's sparkline cell: ".:-=+*#@" glyphs for the major rates of rows first..last.
std::string table_sparkline(const SampleHistory& history, size_t first, size_t last);

void print_header_line();
void print_sample_line(const ReclaimSample& sample);

// "name      " then one block glyph per value and the min/max tail.
void print_sparkline(const double* values, int count, const char* name);

// Sparklines of the major and scan rates and their means; nothing without samples.
void print_summary();

std::string status_text(const ReclaimSample& sample);
std::string footer_text(const SampleHistory& history, bool live_source);
std::string cumulative_text(const MonitorState& state);

// The rows entry's number, limited to 1..100.
int table_row_count(const std::string& entry_text);

// The nine cells of one table row for history row k.
std::vector<std::string> table_row(const SampleHistory& history, size_t k);

// The graph's x labels for n samples: "0s", "10s", ... every ten, over the last 120.
std::vector<std::string> graph_x_labels(size_t n);

// The first row of the graph's window: the last min(n, 120) rows.
size_t graph_tail_start(const SampleHistory& history);
