/*
 * Checks how two readings of the kernel's reclaim counters become per-second rates, and how those
 * rates become rows, a printed line and widget texts. The ComputeRates tests put counter text
 * through the real vmstat parser and call the arithmetic alone. The Sampling tests drive the
 * monitor's global state, history and widgets through push_sample or apply_tick, setting the
 * baseline and clock values by hand where a tick needs them. Rates and counters are indexed alike:
 * 0 pgfault, 1 pgmajfault, 2 and 3 the kswapd and direct scans. The last test compares the running
 * sums with a plain loop, on a history of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "app/report.h"
#include "app/sampling.h"
#include "tests/app/fixture_file.h"
#include "tests/app/monitor_fixture.h"

namespace {

// Goes through a file because the parser takes a path. A counter absent from the text is no
// failure: the read still returns 0, and the tests rely on that to build partial readings.
ReclaimCounters read_text(const std::string& text)
{
    FixtureFile file(text);
    ReclaimCounters c;
    EXPECT_EQ(read_vmstat_file(file.path(), c), 0);
    return c;
}

TEST(ComputeRates, GrowthOverDt)
{
    ReclaimCounters base = read_text("pgfault 1000\npgmajfault 10\npgscan_kswapd 0\n");
    ReclaimCounters fresh = read_text("pgfault 3000\npgmajfault 13\npgscan_kswapd 500\npgsteal_direct 7\n");
    ReclaimRates r = compute_rates(base, fresh, 2.0);
    EXPECT_EQ(r[0], 1000.0);
    EXPECT_EQ(r[1], 1.5) << "3 faults over 2 s: a rate is not a whole number";
    EXPECT_EQ(r[2], 250.0);
    EXPECT_EQ(r[5], 0.0) << "pgsteal_direct was missing from the baseline: nothing to measure against";
}

TEST(ComputeRates, MissingOrMalformedCounterGivesZeroNotAnAbsurdRate)
{
    // Put in both readings, so a case with no pgfault line still has a counter to parse. Its value
    // does not change, so r[1] must stay 0 whatever happens to pgfault.
    const std::string others = "pgmajfault 10\n";
    struct RateCase {
        const char* name;
        std::string before;
        std::string after;
        double pgfault_rate;
    };
    // Growth is halved by the 2 s step: 5 to 15 gives 5.0. 18446744073709551616 is one more than
    // 64 bits hold, so it counts as malformed, while 18446744073709551615 still fits and is real
    // growth.
    const RateCase cases[] = {
        {"present in both", "pgfault 5\n", "pgfault 15\n", 5.0},
        {"negative now", "pgfault 5\n", "pgfault -5\n", 0.0},
        {"past 2^64-1 now", "pgfault 5\n", "pgfault 18446744073709551616\n", 0.0},
        {"malformed before", "pgfault -5\n", "pgfault 15\n", 0.0},
        {"missing now", "pgfault 5\n", "", 0.0},
        {"real growth of 2^64-1 is shown", "pgfault 0\n", "pgfault 18446744073709551615\n", 18446744073709551615.0 / 2},
    };
    for (const RateCase& c : cases) {
        ReclaimRates r = compute_rates(read_text(c.before + others), read_text(c.after + others), 2.0);
        EXPECT_EQ(r[0], c.pgfault_rate) << c.name;
        EXPECT_EQ(r[1], 0.0) << c.name;
    }
}

TEST(ComputeRates, NoTimeGivesZeros)
{
    ReclaimCounters base = read_text("pgfault 1\n");
    ReclaimCounters fresh = read_text("pgfault 100\n");
    // pgfault grew by 99, so a plain division would give infinity for 0 s and -99 for -1 s.
    for (double dt : {0.0, -1.0}) {
        ReclaimRates r = compute_rates(base, fresh, dt);
        for (int i = 0; i < reclaim_counter_count; ++i)
            EXPECT_EQ(r[i], 0.0);
    }
}

TEST(ComputeRates, CounterGoingBackwardsIsNoGrowth)
{
    // A replaced /proc/vmstat: pgfault drops, pgmajfault grows past 2^63.
    ReclaimCounters base = read_text("pgfault 5000\npgmajfault 9223372036854775800\n");
    // The two pgmajfault values lie on either side of 2^63 and differ by 10. Doubles are too
    // coarse there to keep that difference, so the subtraction has to be done on unsigned integers
    // before converting.
    ReclaimCounters fresh = read_text("pgfault 100\npgmajfault 9223372036854775810\n");
    ReclaimRates r = compute_rates(base, fresh, 1.0);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[1], 10.0);
    EXPECT_EQ(counter_growth(UINT64_MAX - 1, UINT64_MAX), 1u);
    EXPECT_EQ(counter_growth(1, 0), 0u);
}

using Sampling = MonitorTest;

TEST_F(Sampling, PushSamplePrintsLineAndStatus)
{
    testing::internal::CaptureStdout();
    push_sample(rates_of(1200), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "    1.0       1200.0          0.0          0.0          0.0          0.0          0.0\n");
    EXPECT_EQ(app_widgets.status()->text, "sample 1: pgfault 1200.0/s major 0.0/s scan 0.0/s");
    testing::internal::CaptureStdout();
    // Scan is the sum of rates 2 and 3, here 3 + 4.05; the steal rates 5 and 6 stay out of it. It
    // prints as 7.0 because 7.05 is held as slightly less in binary, and 1.25, an exact tie,
    // rounds to the even digit, 1.2.
    push_sample(rates_of(1.25, 2.5, 3, 4.05, 5, 6), 12.35);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(app_widgets.status()->text, "sample 2: pgfault 1.2/s major 2.5/s scan 7.0/s");
    ASSERT_EQ(sample_history.count, 2);
    EXPECT_EQ(sample_history.rows[1].seq, 2);
    EXPECT_EQ(major_rates(sample_history, 0, 2), (std::vector<double>{0, 2.5}));
    EXPECT_DOUBLE_EQ(scan_rates(sample_history, 0, 2)[1], 7.05);
}

// Numbering starts at 1 again after a clear, so the third push is row 1, not row 3.
TEST_F(Sampling, SequenceRestartsAfterClear)
{
    testing::internal::CaptureStdout();
    push_sample(rates_of(1), 1);
    push_sample(rates_of(2), 2);
    clear_history();
    push_sample(rates_of(3), 3);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(sample_history.rows.size(), 1u);
    EXPECT_EQ(sample_history.rows[0].seq, 1);
    EXPECT_EQ(sample_history.count, 1);
    EXPECT_EQ(mean_major(sample_history), 0.0) << "the sums start again too";
}

TEST_F(Sampling, TickMeasuresAgainstBaseline)
{
    MonitorState& m = monitor_state;
    m.live = m.live_source = m.have_counters = true;
    m.baseline = read_text("pgfault 1000\npgmajfault 5\npgscan_kswapd 10\npgscan_direct 0\n");
    m.start_time = 100.0;
    m.last_tick = 100.0;
    ReclaimCounters fresh = read_text("pgfault 1600\npgmajfault 8\npgscan_kswapd 70\npgscan_direct 30\n");
    testing::internal::CaptureStdout();
    // The step is 101.5 - 100 = 1.5 s: 600 faults give 400.0/s, 3 major give 2.0, and scans of 60
    // and 30 give 40.0 and 20.0. The printed time is counted from start_time. The first argument
    // is the read's result, 0 for success.
    apply_tick(0, fresh, 101.5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "    1.5        400.0          2.0         40.0         20.0          0.0          0.0\n");
    EXPECT_EQ(m.last_tick, 101.5);
    EXPECT_EQ(m.baseline[0], 1600u);
    EXPECT_EQ(m.latest[1], 8u);
    EXPECT_EQ(app_widgets.cumulative()->text, "cumulative: pgfault=1600 pgmajfault=8");
    EXPECT_EQ(app_widgets.status()->text, "sample 1: pgfault 400.0/s major 2.0/s scan 60.0/s");
    EXPECT_EQ(app_widgets.footer()->text, "live: 1 samples; mean major 2.0/s; mean scan 60.0/s");

    // The same counters again in no time: zeros, still appended and printed.
    testing::internal::CaptureStdout();
    apply_tick(0, fresh, 101.5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "    1.5          0.0          0.0          0.0          0.0          0.0          0.0\n");
    EXPECT_EQ(sample_history.count, 2);
}

TEST_F(Sampling, TickAfterBackwardsCounterKeepsMeansSane)
{
    MonitorState& m = monitor_state;
    m.live = m.live_source = true;
    m.baseline = read_text("pgfault 1000\npgmajfault 50\n");
    testing::internal::CaptureStdout();
    // 50 to 10 is a step back and counts as 0. The next tick measures 10 to 14, so 4/s; against
    // the old 50 it would have shown 0 again.
    apply_tick(0, read_text("pgfault 1100\npgmajfault 10\n"), 1.0);
    apply_tick(0, read_text("pgfault 1200\npgmajfault 14\n"), 2.0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(major_rates(sample_history, 0, 2), (std::vector<double>{0, 4}));
    EXPECT_EQ(m.baseline[1], 14u) << "the baseline moves on to the new reading";
    EXPECT_EQ(mean_major(sample_history), 2.0);
}

TEST_F(Sampling, LostVmstatStopsSampling)
{
    MonitorState& m = monitor_state;
    m.live = m.live_source = m.have_counters = true;
    m.baseline = read_text("pgfault 10\n");
    m.last_tick = 5.0;
    testing::internal::CaptureStdout();
    apply_tick(0, read_text("pgfault 20\n"), 6.0);
    ReclaimCounters untouched;
    // A failed read adds no row and leaves last_tick and the baseline as the 6.0 tick set them, so
    // the empty counters passed here are not taken over. Only live is cleared; live_source stays
    // set.
    apply_tick(-1, untouched, 7.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "    6.0         10.0          0.0          0.0          0.0          0.0          0.0\n"
              "faultwatch: lost /proc/vmstat; stopping\n");
    EXPECT_FALSE(m.live);
    EXPECT_TRUE(m.live_source);
    EXPECT_EQ(m.last_tick, 6.0);
    EXPECT_EQ(m.baseline[0], 20u);
    EXPECT_EQ(app_widgets.status()->text, "/proc/vmstat went away");
    EXPECT_EQ(sample_history.count, 1);
    EXPECT_EQ(app_widgets.footer()->text, "live: 1 samples; mean major 0.0/s; mean scan 0.0/s");
    EXPECT_EQ(app_widgets.table()->rows.size(), 1u);
}

TEST_F(Sampling, MeansOverWholeHistory)
{
    testing::internal::CaptureStdout();
    // Major runs from 0 to 149, mean 74.5; scan is i + 1, mean 75.5. The empty history below must
    // give 0, not the NaN of 0/0.
    for (int i = 0; i < 150; ++i)
        push_sample(rates_of(0, i, i, 1), i);
    testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ(mean_major(sample_history), 74.5);
    EXPECT_DOUBLE_EQ(mean_scan(sample_history), 75.5);
    EXPECT_EQ(mean_major(SampleHistory{}), 0.0);
}

// The running sums are added in the order a re-summation adds, so the printed
// means stay the same to the last bit, here over a million uneven samples.
TEST(SampleHistoryMeans, RunningSumsEqualAPlainResummation)
{
    SampleHistory h;
    // A fixed nonzero seed makes each run see the same values; the shifts and xors below would
    // keep a zero at zero for ever.
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 1000000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        ReclaimRates r;
        // Sevenths, thousandths and thirds are mostly inexact in binary, so a different order of
        // adding could show in the last bits.
        r[1] = static_cast<double>(x % 100000) / 7.0;
        r[2] = static_cast<double>(x % 977) * 1e-3;
        r[3] = static_cast<double>(x >> 40) / 3.0;
        append_sample(h, r, i);
    }
    double major = 0;
    double scan = 0;
    for (const ReclaimSample& s : h.rows) {
        major += s.rates[1];
        // The two scan rates are added to each other first, then to the total. Adding them to the
        // total one by one could round differently and break the exact comparison below.
        scan += s.rates[2] + s.rates[3];
    }
    EXPECT_EQ(mean_major(h), major / 1000000.0);
    EXPECT_EQ(mean_scan(h), scan / 1000000.0);
    char printed[2][64];
    std::snprintf(printed[0], sizeof printed[0], "%.1f %.1f", mean_major(h), mean_scan(h));
    std::snprintf(printed[1], sizeof printed[1], "%.1f %.1f", major / 1000000.0, scan / 1000000.0);
    EXPECT_STREQ(printed[0], printed[1]);
    EXPECT_EQ(h.rows[123456].seq, 123457) << "rows keep their order";
}

} // namespace
