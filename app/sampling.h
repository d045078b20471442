#pragma once

#include "app/sample_history.h"

// Appends a sample, prints its line and shows it in the status line.
void push_sample(const ReclaimRates& rates, double elapsed);

// One timer tick of the live watch: read, measure against the baseline, append, redraw.
void sample_tick();

// The tick after its read: read_rc and fresh from read_vmstat, now taken before the read.
void apply_tick(int read_rc, const ReclaimCounters& fresh, double now);
