#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/render/rgb.h"

// What a graph plots: a line of values, or candles (open, high, low, close).
struct Candle {
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
};

enum SeriesKind : int { Line = 0, OhlcBars = 1, Candlesticks = 2 };

struct GraphSeries {
    std::string name;
    Rgb colour;
    SeriesKind kind = Line;
    std::vector<double> values;
    std::vector<Candle> candles;
    Rgb rising{0, 150, 0};
    Rgb falling{200, 30, 30};

    size_t length() const { return std::max(values.size(), candles.size()); }
};
