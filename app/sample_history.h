#pragma once

#include <cstdint>
#include <vector>

#include "app/vmstat_reader.h"

// Events per second, indexed like ReclaimCounters.
struct ReclaimRates {
    double rates[reclaim_counter_count] = {};
    double& operator[](int i) { return rates[i]; }
    double operator[](int i) const { return rates[i]; }
};

struct ReclaimSample {
    int32_t seq = 0;
    double elapsed = 0;
    ReclaimRates rates;
};

// Every sample since the last clear, oldest first; never trimmed.
struct SampleHistory {
    std::vector<ReclaimSample> rows;
    std::vector<double> major_rates;
    std::vector<double> scan_rates;
    int count = 0;
};

extern SampleHistory sample_history;

// The growth of each counter over dt seconds; 0 when dt is not positive, a
// counter went backwards or was missing from either read.
ReclaimRates compute_rates(const ReclaimCounters& baseline, const ReclaimCounters& fresh, double dt);

// Growth of one counter; a counter below its baseline has not grown.
uint64_t counter_growth(uint64_t baseline, uint64_t fresh);

void clear_history();

// Appends one sample (seq = count + 1) with its major and scan rates.
const ReclaimSample& append_sample(SampleHistory& history, const ReclaimRates& rates, double elapsed);

// Means over the whole history; 0 when it is empty.
double mean_of(const std::vector<double>& values);
double mean_major(const SampleHistory& history);
double mean_scan(const SampleHistory& history);
