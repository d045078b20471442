#pragma once

#include "app/vmstat_reader.h"

// The watch flags, with the counters the next rates are measured against.
struct MonitorState {
    bool live = false;
    bool live_source = false;
    bool have_counters = false;
    ReclaimCounters baseline;
    ReclaimCounters latest;
    double start_time = 0;
    double last_tick = 0;
};

extern MonitorState monitor_state;
