#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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

// Every sample since the last clear, oldest first; never trimmed. A deque:
// appending never moves (or copies) the older rows. The major and scan rates
// are read from the rows, and their sums kept as they are appended, in order,
// so a mean costs the same at a million samples as at ten.
struct SampleHistory {
    std::deque<ReclaimSample> rows;
    int count = 0;
    double major_sum = 0;
    double scan_sum = 0;
};

inline double major_rate(const ReclaimSample& s)
{
    return s.rates[1];
}
// kswapd plus direct scanning.
inline double scan_rate(const ReclaimSample& s)
{
    return s.rates[2] + s.rates[3];
}

extern SampleHistory sample_history;

// The growth of each counter over dt seconds; 0 when dt is not positive, a
// counter went backwards or was missing from either read.
ReclaimRates compute_rates(const ReclaimCounters& baseline, const ReclaimCounters& fresh, double dt);

// Growth of one counter; a counter below its baseline has not grown.
uint64_t counter_growth(uint64_t baseline, uint64_t fresh);

void clear_history();

// Appends one sample (seq = count + 1) and adds its major and scan rates to the sums.
const ReclaimSample& append_sample(SampleHistory& history, const ReclaimRates& rates, double elapsed);

// The major or scan rates of rows first .. last - 1, oldest first.
std::vector<double> major_rates(const SampleHistory& history, size_t first, size_t last);
std::vector<double> scan_rates(const SampleHistory& history, size_t first, size_t last);

// Means over the whole history; 0 when it is empty.
double mean_major(const SampleHistory& history);
double mean_scan(const SampleHistory& history);
