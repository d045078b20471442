/*
 * Picks round, evenly spaced tick values for an axis range and prints numbers without needless
 * zeros.
 */
#include "toolkit/widgets/graph_scale.h"

#include <cmath>
#include <cstdio>

std::string format_number(double value)
{
    // The largest double has 309 digits before the point, so sign, point and decimals still fit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

double tick_step(double min, double max)
{
    const double span = (max - min) / 6;
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(span > 0) || !std::isfinite(span))
        return 0;
    // For 0 to 100 the span is 16.67, m is 10 and q is 1.67, so the step is 20.
    const double m = std::pow(10.0, std::floor(std::log10(span)));
    const double q = span / m;
    if (q < 1.5)
        return m;
    if (q < 3.5)
        return 2 * m;
    if (q < 7.5)
        return 5 * m;
    return 10 * m;
}

std::vector<double> ticks(double min, double max)
{
    std::vector<double> out;
    const double step = tick_step(min, max);
    // A zero step would divide by zero below and the loop would have no end.
    if (step <= 0)
        return out;
    // Each tick is start + k steps rather than a running sum, so no error builds up.
    const double start = std::ceil(min / step) * step;
    for (int k = 0;; ++k) {
        const double t = start + k * step;
        if (t > max)
            break;
        out.push_back(t);
    }
    return out;
}
