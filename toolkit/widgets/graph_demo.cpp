/*
 * Makes sample input for a graph: a repeatable random walk of candles, a trailing mean of their
 * closes, and clock-time labels.
 */
#include "toolkit/widgets/graph_demo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// A 32-bit linear congruential generator yielding values in 0..1.
struct DemoRandom {
    uint32_t state = 12345;
    double next()
    {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 16) & 0x7FFF) / 32767.0;
    }
};

} // namespace

std::vector<Candle> demonstration_candles()
{
    // The generator is local and starts from a fixed state, so every call returns the same
    // candles.
    DemoRandom random;
    std::vector<Candle> candles;
    double open = 100;
    for (int i = 0; i < 48; ++i) {
        Candle c;
        c.open = open;
        // The factor lies between -0.46 and 0.54, so a close moves by -1.84 to +2.16 and the walk
        // leans slightly upward.
        c.close = open + (random.next() - 0.46) * 4;
        c.high = std::max(c.open, c.close) + random.next() * 1.2;
        c.low = std::min(c.open, c.close) - random.next() * 1.2;
        candles.push_back(c);
        open = c.close;
    }
    return candles;
}

std::vector<double> moving_average_5(const std::vector<Candle>& candles)
{
    std::vector<double> out;
    for (size_t i = 0; i < candles.size(); ++i) {
        // The test keeps the unsigned i - 4 from wrapping. At i = 2 the mean covers candles 0 to 2
        // and divides by 3; from i = 4 on it divides by 5.
        const size_t first = i >= 4 ? i - 4 : 0;
        double sum = 0;
        for (size_t k = first; k <= i; ++k)
            sum += candles[k].close;
        out.push_back(sum / static_cast<double>(i - first + 1));
    }
    return out;
}

std::vector<std::string> half_hour_labels(int count)
{
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i) {
        // 570 minutes is 9:30, so i = 1 gives 600 and "10:00".
        const int minutes = 570 + 30 * i;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%d:%02d", minutes / 60, minutes % 60);
        labels.push_back(buf);
    }
    return labels;
}
