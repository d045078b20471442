/*
 * Works out rates and keeps the samples made from them. compute_rates turns two counter reads into
 * events per second, append_sample stores a sample and adds to the running sums, and the means
 * divide those sums by the number of rows, so a row added any other way would make the means
 * wrong.
 */
#include "app/sample_history.h"

SampleHistory sample_history;

uint64_t counter_growth(uint64_t baseline, uint64_t fresh)
{
    // A plain unsigned subtraction would wrap to a huge growth: 100 followed by 40 gives 0
    // instead.
    return fresh >= baseline ? fresh - baseline : 0;
}

ReclaimRates compute_rates(const ReclaimCounters& baseline, const ReclaimCounters& fresh, double dt)
{
    ReclaimRates rates;
    if (!(dt > 0))
        return rates;
    // Bit i stands for counter i, so a mask of 4 from either read leaves rates[2] at 0.
    const unsigned unmeasured = baseline.missing | fresh.missing;
    for (int i = 0; i < reclaim_counter_count; ++i)
        if (!(unmeasured & (1u << i)))
            rates[i] = static_cast<double>(counter_growth(baseline[i], fresh[i])) / dt;
    return rates;
}

void clear_history()
{
    sample_history = SampleHistory{};
}

const ReclaimSample& append_sample(SampleHistory& history, const ReclaimRates& rates, double elapsed)
{
    history.rows.push_back(ReclaimSample{history.count + 1, elapsed, rates});
    const ReclaimSample& sample = history.rows.back();
    history.major_sum += major_rate(sample);
    history.scan_sum += scan_rate(sample);
    ++history.count;
    // Appending to a deque leaves references to its elements valid, so this one lasts until the
    // history is cleared.
    return sample;
}

namespace {

template <typename Rate>
std::vector<double> rates_of(const SampleHistory& history, size_t first, size_t last, Rate rate)
{
    std::vector<double> values;
    values.reserve(last > first ? last - first : 0);
    for (size_t k = first; k < last; ++k)
        values.push_back(rate(history.rows[k]));
    return values;
}

double mean(double sum, const SampleHistory& history)
{
    return history.rows.empty() ? 0 : sum / static_cast<double>(history.rows.size());
}

} // namespace

std::vector<double> major_rates(const SampleHistory& history, size_t first, size_t last)
{
    return rates_of(history, first, last, major_rate);
}

std::vector<double> scan_rates(const SampleHistory& history, size_t first, size_t last)
{
    return rates_of(history, first, last, scan_rate);
}

double mean_major(const SampleHistory& history)
{
    return mean(history.major_sum, history);
}

double mean_scan(const SampleHistory& history)
{
    return mean(history.scan_sum, history);
}
