/*
 * Checks how a value becomes one of the sparkline's levels 0 to 7, and the whole line printed from
 * an array of values, with its label, blocks, minimum and maximum.
 */
#include <gtest/gtest.h>

#include "app/report.h"
#include "tests/app/expected_output.h"

namespace {

TEST(SparklineLevel, Rule)
{
    // The level is the value's place between low and high, times 7, rounded: 32 of 48 gives 4.67,
    // so 5, and 2 of 48 gives 0.29, so 0.
    const double major[] = {0, 4, 0, 32, 48, 16, 6, 2};
    const int levels[] = {0, 1, 0, 5, 7, 2, 1, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(sparkline_level(major[i], 0, 48), levels[i]) << major[i];
    EXPECT_EQ(sparkline_level(5, 5, 5), 0) << "no span";
    EXPECT_EQ(sparkline_level(5, 6, 5), 0) << "negative span";
    EXPECT_EQ(sparkline_level(-10, 0, 7), 0) << "below the low end";
    EXPECT_EQ(sparkline_level(100, 0, 7), 7) << "above the high end";
    EXPECT_EQ(sparkline_level(0.5, 0, 7), 1) << "halves round up: 0.5 + 0.5";
}

TEST(Report, SparklineLines)
{
    const double values[] = {0, 4, 0, 32, 48, 16, 6, 2};
    testing::internal::CaptureStdout();
    print_sparkline(values, 8, "pgmajflt");
    // A count of 1 uses just the first value, 0, so minimum and maximum are equal and the block is
    // level 0.
    print_sparkline(values, 1, "one");
    print_sparkline(values, 0, "pgscan");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "pgmajflt   " + blocks({0, 1, 0, 5, 7, 2, 1, 0}) +
                                                          "  min 0.0  max 48.0 /s\n" + "one        " + blocks({0}) +
                                                          "  min 0.0  max 0.0 /s\n" + "pgscan     (no samples)\n");
}

} // namespace
