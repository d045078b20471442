/*
 * Runs the self test twice over: with scripted counter reads, where the whole printed report and
 * the status text must match, and through its ordinary entry point, where the figures vary and
 * only fixed parts of the output are compared. Scripted texts go through a file and
 * read_vmstat_file, so parsing is exercised too. The second test fills the shared monitor state
 * first and expects it unchanged afterwards.
 */
#include <gtest/gtest.h>

#include "app/sampling.h"
#include "app/selftest.h"
#include "tests/app/fixture_file.h"
#include "tests/app/monitor_fixture.h"

namespace {

// Reads the given fixture texts in turn; an empty text stands for a failed read.
CounterReader reads_of(std::vector<std::string> texts)
{
    // The position sits behind a shared pointer because the lambda's own captures are const, and
    // copies of the reader must advance together.
    auto index = std::make_shared<size_t>(0);
    return [texts, index](ReclaimCounters& out) {
        // at() throws when a case reads more often than it has texts, so a retry after the failed
        // first read would not pass unnoticed.
        const std::string& text = texts.at((*index)++);
        if (text.empty())
            return -1;
        FixtureFile file(text);
        return read_vmstat_file(file.path(), out);
    };
}

using Selftest = MonitorTest;

// Two real reads; a first read that fails (mock rates); a second that fails.
TEST_F(Selftest, ReadsAndTheirFailures)
{
    struct Case {
        const char* name;
        std::vector<std::string> reads;
        // Rates divide by 0.3 s: pgfault gives (1300 - 1000) / 0.3 = 1000.0. A falling counter (30
        // to 20) prints 0.0, and pgsteal_direct, absent at first, counts from 0: 3 / 0.3 = 10.0.
        std::string printed;
        std::string status;
    } cases[] = {
        {"two real reads",
         {"pgfault 1000\npgmajfault 7\npgscan_kswapd 30\n",
          "pgfault 1300\npgmajfault 10\npgscan_kswapd 20\npgsteal_direct 3\n"},
         "faultwatch --selftest\n"
         "two real samples 300 ms apart (rates/s):\n"
         "  pgfault            1000.0/s\n"
         "  pgmajfault           10.0/s\n"
         "  pgscan_kswapd         0.0/s\n"
         "  pgscan_direct         0.0/s\n"
         "  pgsteal_kswapd        0.0/s\n"
         "  pgsteal_direct       10.0/s\n"
         "cumulative counters: pgfault=1300 pgmajfault=10\n"
         "SELFTEST OK\n",
         "selftest: PASS"},
        {"the first read fails",
         {""},
         "faultwatch --selftest\n"
         "/proc/vmstat unreadable; using mock counters\n"
         "mock 1.0s interval rates: pgfault 3000/s pgmajfault 12/s scan 500/s steal 480/s\n"
         "SELFTEST OK\n",
         "selftest: PASS"},
        {"the second read fails",
         {"pgfault 1\n", ""},
         "faultwatch --selftest\nsecond /proc/vmstat read failed\n",
         "selftest: FAIL (see stdout)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        run_selftest_with(reads_of(c.reads));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(app_widgets.status()->text, c.status);
    }
}

TEST_F(Selftest, LeavesWatchAndHistoryAlone)
{
    testing::internal::CaptureStdout();
    push_sample(rates_of(5, 1), 1);
    monitor_state.live = monitor_state.live_source = true;
    // Brings the footer up to date before it is saved, so a later difference comes from the self
    // test.
    update_views();
    std::string footer = app_widgets.footer()->text;
    run_selftest();
    std::string out = testing::internal::GetCapturedStdout();
    // This heading appears only after two successful reads; SELFTEST OK alone would also match the
    // mock report.
    EXPECT_NE(out.find("two real samples 300 ms apart (rates/s):\n  pgfault "), std::string::npos);
    EXPECT_NE(out.find("\nSELFTEST OK\n"), std::string::npos);
    EXPECT_TRUE(monitor_state.live);
    EXPECT_EQ(sample_history.count, 1);
    EXPECT_EQ(app_widgets.footer()->text, footer);
}

} // namespace
