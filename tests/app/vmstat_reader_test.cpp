/*
 * Writes small vmstat texts to fixture files, runs read_vmstat_file over them and checks the
 * return code, the six counters and the mask of keys not found. The code is 0 once at least one
 * known key is found and -1 otherwise; counters, reclaim_keys and mask bits share one index order.
 * A file that opens has the record rewritten even when the result is -1, while one that does not
 * exist leaves it alone. Other tests cover endless input, a stored kernel file and the live /proc.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/proc_file.h"
#include "app/vmstat_reader.h"
#include "tests/app/fixture_file.h"

namespace {

// Only the counts in expected are compared; the missing mask has a table of its own further down.
struct ReadCase {
    const char* name;
    std::string text;
    int rc;
    ReclaimCounters expected;
};

// Arguments follow the order of reclaim_keys: pgfault, pgmajfault, pgscan_kswapd, pgscan_direct,
// pgsteal_kswapd, pgsteal_direct. So counters(0, 3) means three major faults and zero for the
// rest.
ReclaimCounters counters(uint64_t a, uint64_t b = 0, uint64_t c = 0, uint64_t d = 0, uint64_t e = 0, uint64_t f = 0)
{
    ReclaimCounters r;
    r.counts[0] = a;
    r.counts[1] = b;
    r.counts[2] = c;
    r.counts[3] = d;
    r.counts[4] = e;
    r.counts[5] = f;
    return r;
}

TEST(ReadVmstat, FixtureTable)
{
    // 16 + 300 + 3 bytes make 319, so the line is read as a piece of 255 bytes and a remainder of
    // 64.
    const std::string long_line = "nr_long_counter_" + std::string(300, 'a') + " 5\n";
    const ReadCase cases[] = {
        {"one key", "pgfault 5\n", 0, counters(5)},
        {"no key", "nr_free_pages 100\npgfaults 3\n", -1, counters(0)},
        {"empty file", "", -1, counters(0)},
        {"two spaces", "pgfault  7\n", 0, counters(7)},
        {"letter after the space counts as found", "pgfault x\npgmajfault 3\n", 0, counters(0, 3)},
        {"tab does not match", "pgfault\t7\n", -1, counters(0)},
        {"longer key does not match", "pgfaults 9\npgscan_direct_throttle 4\npgscan_direct 2\n", 0,
         counters(0, 0, 0, 2)},
        {"largest 64-bit value", "pgsteal_direct 18446744073709551615\n", 0, counters(0, 0, 0, 0, 0, UINT64_MAX)},
        {"later line overwrites", "pgmajfault 1\npgmajfault 2\n", 0, counters(0, 2)},
        {"no trailing newline", "pgsteal_kswapd 42", 0, counters(0, 0, 0, 0, 42)},
        {"all six", "pgfault 1\npgmajfault 2\npgscan_kswapd 3\npgscan_direct 4\npgsteal_kswapd 5\npgsteal_direct 6\n",
         0, counters(1, 2, 3, 4, 5, 6)},
        // Only the first 255 bytes of a longer line are examined; the rest of it
        // is skipped, never taken for a line of its own.
        {"long line in pieces", long_line + "pgfault 8\n", 0, counters(8)},
        {"piece starting with a key", std::string(255, 'z') + "pgfault 11\n", -1, counters(0)},
        {"key inside a 1 MB line",
         std::string(500000, 'z') + "pgmajfault 4294967296 " + std::string(500000, 'z') + "\npgfault 3\n", 0,
         counters(3)},
        {"long line starting with a key", "pgfault 12 " + std::string(1000, 'x') + "\npgmajfault 2\n", 0,
         counters(12, 2)},
        // A sign or a value past 2^64-1 makes the line malformed: strtoull would
        // wrap or saturate it into an absurd counter.
        {"negative value", "pgfault -5\npgmajfault 3\n", 0, counters(0, 3)},
        {"plus sign", "pgfault +5\npgmajfault 3\n", 0, counters(0, 3)},
        {"sign after spaces", "pgfault   -1\npgmajfault 3\n", 0, counters(0, 3)},
        {"past 2^64-1", "pgfault 18446744073709551616\npgmajfault 3\n", 0, counters(0, 3)},
        {"only malformed key lines", "pgfault -5\npgmajfault 99999999999999999999999\n", -1, counters(0)},
        {"malformed later line keeps the earlier value", "pgfault 5\npgfault -1\n", 0, counters(5)},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureFile file(c.text);
        // The 99s show that a key absent from the file is reset to 0 and not left at its old
        // value, also when the read returns -1.
        ReclaimCounters out = counters(99, 99, 99, 99, 99, 99);
        EXPECT_EQ(read_vmstat_file(file.path(), out), c.rc);
        for (int i = 0; i < reclaim_counter_count; ++i)
            EXPECT_EQ(out[i], c.expected[i]) << reclaim_keys[i];
    }
}

TEST(ReadVmstat, MissingMarksEveryKeyNotFound)
{
    struct MissingCase {
        std::string text;
        unsigned missing;
    };
    // Bit i stands for reclaim_keys[i]. With only pgfault found, bit 0 is clear and bits 1 to 5
    // are set: 0x3e. A letter as value still counts as found, so the third case leaves bits 1 to
    // 4, 0x1e; a malformed -1 does not, which adds bit 0 and gives 0x1f.
    const MissingCase cases[] = {
        {"pgfault 1\npgmajfault 2\npgscan_kswapd 3\npgscan_direct 4\npgsteal_kswapd 5\npgsteal_direct 6\n", 0},
        {"pgfault 1\n", 0x3eu},
        {"pgfault x\npgsteal_direct 2\n", 0x1eu},
        {"pgfault -1\npgsteal_direct 2\n", 0x1fu},
        {"nothing here\n", 0x3fu},
    };
    for (const MissingCase& c : cases) {
        FixtureFile file(c.text);
        ReclaimCounters out;
        read_vmstat_file(file.path(), out);
        EXPECT_EQ(out.missing, c.missing) << c.text;
    }
}

// A file that never ends (/dev/zero bound over /proc/vmstat) is read only up
// to the bound, then taken as ended.
TEST(ReadVmstat, EndlessOrHugeFileStopsAtTheBound)
{
    ReclaimCounters out = counters(1);
    EXPECT_EQ(read_vmstat_file("/dev/zero", out), -1);
    EXPECT_EQ(out[0], 0u);
    const std::string filler = std::string(ProcFile::read_limit - 20, 'z') + "\n";
    FixtureFile within(filler + "pgfault 8\n");
    EXPECT_EQ(read_vmstat_file(within.path(), out), 0);
    EXPECT_EQ(out[0], 8u);
    FixtureFile beyond(filler + std::string(30, 'z') + "\npgfault 8\n");
    EXPECT_EQ(read_vmstat_file(beyond.path(), out), -1);
}

TEST(ReadVmstat, MissingFileLeavesRecordUntouched)
{
    ReclaimCounters out = counters(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(read_vmstat_file("/nonexistent/vmstat", out), -1);
    for (int i = 0; i < reclaim_counter_count; ++i)
        EXPECT_EQ(out[i], static_cast<uint64_t>(i + 1));
}

TEST(ReadVmstat, KernelFileAndLiveProc)
{
    ReclaimCounters saved;
    EXPECT_EQ(read_vmstat_file(fixture_path("vmstat_kernel").c_str(), saved), 0);
    EXPECT_GT(saved[0], 0u);

    ReclaimCounters first;
    ReclaimCounters second;
    // Both reads must succeed before their counters are compared. Equality is allowed below
    // because the count may not have moved between them.
    ASSERT_EQ(read_vmstat(first), 0);
    ASSERT_EQ(read_vmstat(second), 0);
    EXPECT_GT(first[0], 0u) << "every running system has page faults";
    EXPECT_GE(second[0], first[0]);
}

TEST(ReadVmstat, KeyTable)
{
    // The order matters as much as the names: it fixes what each index of the counters and each
    // bit of missing means.
    const char* expected[] = {"pgfault",       "pgmajfault",     "pgscan_kswapd",
                              "pgscan_direct", "pgsteal_kswapd", "pgsteal_direct"};
    for (int i = 0; i < reclaim_counter_count; ++i)
        EXPECT_STREQ(reclaim_keys[i], expected[i]);
}

} // namespace
