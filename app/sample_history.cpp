#include "app/sample_history.h"

SampleHistory sample_history;

uint64_t counter_growth(uint64_t baseline, uint64_t fresh)
{
    return fresh >= baseline ? fresh - baseline : 0;
}

ReclaimRates compute_rates(const ReclaimCounters& baseline, const ReclaimCounters& fresh, double dt)
{
    ReclaimRates rates;
    if (!(dt > 0))
        return rates;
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
    history.major_rates.push_back(rates[1]);
    history.scan_rates.push_back(rates[2] + rates[3]);
    ++history.count;
    return history.rows.back();
}

double mean_of(const std::vector<double>& values)
{
    if (values.empty())
        return 0;
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

double mean_major(const SampleHistory& history) { return mean_of(history.major_rates); }

double mean_scan(const SampleHistory& history) { return mean_of(history.scan_rates); }
