/*
 * Checks the arithmetic behind a graph's axis without any X call: number formatting, the choice of
 * a tick step and the list of ticks. The last check chains them, turning the ticks of 0..1 into
 * the label texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/widgets/graph_scale.h"

namespace {

TEST(GraphScale, FormatNumber)
{
    // At most two decimals remain and trailing zeros go, though not those before the point, as in
    // 100. A small negative keeps its sign as "-0". The doubles nearest 12.345 and 0.005 lie
    // slightly above the halfway point, hence 12.35 and 0.01.
    const struct {
        double v;
        const char* s;
    } cases[] = {
        {12.5, "12.5"},
        {3, "3"},
        {100, "100"},
        {-0.001, "-0"},
        {0, "0"},
        {0.2, "0.2"},
        {-12.345, "-12.35"},
        {1234567.891, "1234567.89"},
        {-4000, "-4000"},
        {1e20, "100000000000000000000"},
        {0.005, "0.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_number(c.v), c.s) << c.v;
}

TEST(GraphScale, TickStepsAndTicks)
{
    // In the notes s is the span divided by 6 and q is s scaled to 1..10. For 3..50, s = 47 / 6 =
    // 7.83 gives step 10, and the ticks are the multiples of 10 inside the range, not steps
    // counted from 3. An empty span gives step 0 and no ticks.
    const struct {
        double min, max, step;
        std::vector<double> ticks;
    } cases[] = {
        {0, 1, 0.2, {0, 0.2, 0.4, 0.6, 0.8, 1}},          // s = 0.1667, q = 1.67
        {0, 6, 1, {0, 1, 2, 3, 4, 5, 6}},                 // q = 1
        {-5, 25, 5, {-5, 0, 5, 10, 15, 20, 25}},          // s = 5, q = 5
        {3, 50, 10, {10, 20, 30, 40, 50}},                // s = 7.83, q = 7.83
        {0.01, 0.1, 0.02, {0.02, 0.04, 0.06, 0.08, 0.1}}, // s = 0.015, q = 1.5
        {7, 7, 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(tick_step(c.min, c.max), c.step) << c.min << ".." << c.max;
        const std::vector<double> t = ticks(c.min, c.max);
        // The loop below indexes both vectors, so unequal sizes have to stop the test.
        ASSERT_EQ(t.size(), c.ticks.size()) << c.min << ".." << c.max;
        for (size_t i = 0; i < t.size(); ++i)
            EXPECT_NEAR(t[i], c.ticks[i], 1e-12);
    }
    std::vector<std::string> labels;
    for (double t : ticks(0, 1))
        labels.push_back(format_number(t));
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "0.2", "0.4", "0.6", "0.8", "1"}));
}

} // namespace
