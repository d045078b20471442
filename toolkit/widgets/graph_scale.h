#pragma once

#include <string>
#include <vector>

// Two decimals with trailing zeros, then a trailing point, removed: 12.5, 3, -0.
std::string format_number(double value);

// 1, 2 or 5 times a power of ten near a sixth of the span max - min; 0 for an empty span.
double tick_step(double min, double max);

// Multiples of the tick step from min up to max, both inclusive.
std::vector<double> ticks(double min, double max);
