#include <gtest/gtest.h>

#include <cstdlib>

#include "app/meminfo_reader.h"
#include "tests/app/fixture_file.h"

namespace {

using Values = std::vector<std::string>;

TEST(ReadMeminfo, FixtureTable)
{
    const std::pair<std::string, Values> cases[] = {
        {"MemTotal:  100 kB\nMemFree:   20 kB\nMemAvailable:  30 kB\nSwapFree:  40 kB\n", {"30", "20", "40"}},
        {"MemFree: 20 kB\nMemAvailable: 30 kB\n", {"30", "20", "0"}},
        {"MemAvailableX: 5 kB\nMemAvailable : 6 kB\nXMemFree: 7 kB\n", {"0", "0", "0"}},
        {"MemFree:7\nMemFree: 8 kB\n", {"0", "8", "0"}},
        {"SwapFree: -12 kB\nMemFree:   \nMemAvailable: abc\n", {"0", "0", "-12"}},
        {std::string(70, 'K') + ": 5\nMemFree: 9 kB\n", {"0", "9", "0"}},
        {"", {"0", "0", "0"}},
    };
    for (const auto& [text, expected] : cases) {
        FixtureFile file(text);
        EXPECT_EQ(read_meminfo_file(file.path()), expected) << text;
    }
}

TEST(ReadMeminfo, MissingFileGivesZeros)
{
    EXPECT_EQ(read_meminfo_file("/nonexistent/meminfo"), (Values{"0", "0", "0"}));
}

TEST(ReadMeminfo, KernelFiles)
{
    Values saved = read_meminfo_file(fixture_path("meminfo_kernel").c_str());
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_GT(std::atol(saved[0].c_str()), 0);
    Values live = read_meminfo();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_GT(std::atol(live[1].c_str()), 0);
    for (const std::string& v : live)
        EXPECT_EQ(std::to_string(std::atol(v.c_str())), v) << "plain decimal";
}

} // namespace
