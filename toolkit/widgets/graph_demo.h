#pragma once

#include <string>
#include <vector>

#include "toolkit/widgets/graph_series.h"

// 48 pseudo-random candles from seed 12345, opening at 100.
std::vector<Candle> demonstration_candles();

// The mean of the closes of candle i and the four before it.
std::vector<double> moving_average_5(const std::vector<Candle>& candles);

// Half-hour steps from 9:30, hours not wrapped at 24.
std::vector<std::string> half_hour_labels(int count);
