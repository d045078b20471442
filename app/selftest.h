#pragma once

#include <functional>

#include "app/vmstat_reader.h"

using CounterReader = std::function<int(ReclaimCounters&)>;

// Loads the eight-sample synthetic burst into the history and prints its report.
void show_example_data();

// Reads the counters twice 300 ms apart and prints the rates; leaves the watch alone.
void run_selftest();
void run_selftest_with(const CounterReader& read);
