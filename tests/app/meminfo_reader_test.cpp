/*
 * Checks the meminfo parser from text to result: input written to a fixture file, or an existing
 * path, goes through read_meminfo_file, and the three strings that come back are compared. Their
 * order is fixed as MemAvailable, MemFree, SwapFree, whatever the order of the lines in the file.
 * A value that is missing or cannot be read comes back as "0", so callers cannot tell it from a
 * real zero.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/meminfo_reader.h"
#include "app/proc_file.h"
#include "tests/app/fixture_file.h"

namespace {

using Values = std::vector<std::string>;

TEST(ReadMeminfo, FixtureTable)
{
    // In the Comment row, 9 + 246 characters fill the 255 examined bytes exactly, so MemAvailable
    // starts at byte 256 and is ignored.
    const std::pair<std::string, Values> cases[] = {
        {"MemTotal:  100 kB\nMemFree:   20 kB\nMemAvailable:  30 kB\nSwapFree:  40 kB\n", {"30", "20", "40"}},
        {"MemFree: 20 kB\nMemAvailable: 30 kB\n", {"30", "20", "0"}},
        {"MemAvailableX: 5 kB\nMemAvailable : 6 kB\nXMemFree: 7 kB\n", {"0", "0", "0"}},
        {"MemFree:7\nMemFree: 8 kB\n", {"0", "8", "0"}},
        {"SwapFree: -12 kB\nMemFree:   \nMemAvailable: abc\n", {"0", "0", "-12"}},
        {std::string(70, 'K') + ": 5\nMemFree: 9 kB\n", {"0", "9", "0"}},
        // Only a line's first 255 bytes are examined: its tail is no line of its own.
        {"Comment: " + std::string(246, 'x') + "MemAvailable: 42 kB\nMemFree: 7 kB\n", {"0", "7", "0"}},
        {"MemFree: 3 kB" + std::string(300, ' ') + "SwapFree: 9 kB\n", {"0", "3", "0"}},
        // Beyond a signed 64-bit integer a value cannot be read: 0, not the saturated 9223372036854775807.
        {"MemFree: 123456789012345678901234567890 kB\nSwapFree: 5 kB\n", {"0", "0", "5"}},
        {"MemAvailable: 9223372036854775807 kB\nSwapFree: -9223372036854775808 kB\n",
         {"9223372036854775807", "0", "-9223372036854775808"}},
        {"MemAvailable: -9223372036854775809 kB\n", {"0", "0", "0"}},
        {"", {"0", "0", "0"}},
    };
    for (const auto& [text, expected] : cases) {
        FixtureFile file(text);
        EXPECT_EQ(read_meminfo_file(file.path()), expected) << text;
    }
}

// A file that never ends is read only up to the bound, then taken as ended.
TEST(ReadMeminfo, EndlessOrHugeFileStopsAtTheBound)
{
    EXPECT_EQ(read_meminfo_file("/dev/zero"), (Values{"0", "0", "0"}));
    const std::string filler = std::string(ProcFile::read_limit - 20, ' ') + "\n";
    // The filler is read_limit - 19 bytes with its newline; this 14-byte line ends 5 bytes before
    // the bound.
    FixtureFile within(filler + "MemFree: 8 kB\n");
    EXPECT_EQ(read_meminfo_file(within.path()), (Values{"0", "8", "0"}));
    // Another 31 bytes put MemFree 12 bytes past the bound.
    FixtureFile beyond(filler + std::string(30, ' ') + "\nMemFree: 8 kB\n");
    EXPECT_EQ(read_meminfo_file(beyond.path()), (Values{"0", "0", "0"}));
}

TEST(ReadMeminfo, MissingFileGivesZeros)
{
    EXPECT_EQ(read_meminfo_file("/nonexistent/meminfo"), (Values{"0", "0", "0"}));
}

TEST(ReadMeminfo, KernelFiles)
{
    Values saved = read_meminfo_file(fixture_path("meminfo_kernel").c_str());
    // Fatal, because the indexing below needs all three elements.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_GT(std::atol(saved[0].c_str()), 0);
    Values live = read_meminfo();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_GT(std::atol(live[1].c_str()), 0);
    // The round trip through a number fails on units, padding or leading zeros.
    for (const std::string& v : live)
        EXPECT_EQ(std::to_string(std::atol(v.c_str())), v) << "plain decimal";
}

} // namespace
