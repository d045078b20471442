#pragma once

#include <gtest/gtest.h>

#include "app/monitor_state.h"
#include "app/monitor_views.h"
#include "app/sample_history.h"

// Every test starts from the program's initial monitor state.
class MonitorTest : public testing::Test {
protected:
    void SetUp() override
    {
        clear_history();
        monitor_state = MonitorState{};
        monitor_views = MonitorViews{};
    }
};

inline ReclaimRates rates_of(double a, double b = 0, double c = 0, double d = 0, double e = 0, double f = 0)
{
    return ReclaimRates{{a, b, c, d, e, f}};
}

// The block glyphs of the standard-output sparkline, by level.
inline std::string blocks(std::initializer_list<int> levels)
{
    static const char* const glyphs[] = {"\u2581", "\u2582", "\u2583", "\u2584",
                                         "\u2585", "\u2586", "\u2587", "\u2588"};
    std::string s;
    for (int level : levels)
        s += glyphs[level];
    return s;
}
