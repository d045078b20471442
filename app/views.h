#pragma once

// Rebuilds the graph's series and labels, the table's columns and rows and the footer; does not render.
void update_views();

// The cumulative counters line from the latest read.
void update_cumulative_label();
