/*
 * Checks starting and stopping the live watch by calling start_live_watch and stop_live_watch
 * directly, without a click or a timer. Each test looks at the captured output, the flags in
 * monitor_state, the history and the label texts together, since one action changes them all.
 * Output from the preparation is captured and dropped first.
 */
#include <gtest/gtest.h>

#include "app/sampling.h"
#include "app/selftest.h"
#include "app/watch_actions.h"
#include "tests/app/monitor_fixture.h"

namespace {

using WatchActions = MonitorTest;

TEST_F(WatchActions, RefreshStartsLiveWatchFromBaseline)
{
    testing::internal::CaptureStdout();
    // Leaves an old sample behind, so that the start has something to clear.
    push_sample(rates_of(1), 1);
    start_live_watch();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(out.size() - header_line.size()), header_line);
    const MonitorState& m = monitor_state;
    EXPECT_TRUE(m.live);
    EXPECT_TRUE(m.live_source);
    EXPECT_TRUE(m.have_counters);
    EXPECT_EQ(m.start_time, m.last_tick);
    EXPECT_GT(m.baseline[0], 0u);
    EXPECT_EQ(sample_history.count, 0) << "history cleared without a summary";
    EXPECT_EQ(app_widgets.status()->text, "watching live...");
    EXPECT_EQ(app_widgets.footer()->text, "(no samples yet)");
    EXPECT_EQ(app_widgets.cumulative()->text.rfind("cumulative: pgfault=", 0), 0u);
}

TEST_F(WatchActions, StopBeforeFirstTickAndTwice)
{
    testing::internal::CaptureStdout();
    start_live_watch();
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    stop_live_watch();
    // The watch is no longer live, so the second call must print nothing: the line appears once.
    stop_live_watch();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "faultwatch: stopped after 0 samples\n");
    EXPECT_EQ(app_widgets.status()->text, "stopped");
    EXPECT_EQ(app_widgets.footer()->text, "faultwatch: stopped after 0 samples");
}

TEST_F(WatchActions, StopAfterThreeSamples)
{
    // Set by hand so that stopping takes effect without reading real counters, which keeps the
    // rates exact.
    monitor_state.live = true;
    testing::internal::CaptureStdout();
    push_sample(rates_of(0, 1, 10, 0), 1);
    push_sample(rates_of(0, 2, 20, 0), 2);
    push_sample(rates_of(0, 6, 30, 0), 3);
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    stop_live_watch();
    // Levels run from the lowest to the highest value: 2 between 1 and 6 gives 1 / 5 * 7 = 1.4, so
    // 1; 20 between 10 and 30 gives 3.5, rounded up to 4.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "pgmajflt   " + blocks({0, 1, 7}) + "  min 1.0  max 6.0 /s\n" + "pgscan     " + blocks({0, 4, 7}) +
                  "  min 10.0  max 30.0 /s\n" +
                  "mean major faults 3.0/s, mean scan 20.0/s over 3 samples\n"
                  "faultwatch: stopped after 3 samples; mean major faults 3.0/s, mean scan 20.0/s\n");
    EXPECT_FALSE(monitor_state.live);
    EXPECT_EQ(sample_history.count, 3) << "history kept";
}

// The example data ends the live state, so a later stop prints no summary and leaves the mock
// footer in place.
TEST_F(WatchActions, StopAfterExampleDataDoesNothing)
{
    testing::internal::CaptureStdout();
    start_live_watch();
    show_example_data();
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    stop_live_watch();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(app_widgets.footer()->text.rfind("mock: 8 samples", 0), 0u);
}

} // namespace
