/*
 * Checks what the monitor derives from its sample history: the summary on stdout and the contents
 * of the widgets. The tests fill the shared sample_history with push_sample or show_example_data,
 * call print_summary or update_views, then compare captured text or fields reached through
 * app_widgets. Captures around push_sample are read and dropped to keep its output out of the text
 * compared. gtest allows one stdout capture at a time, so each must be read before the next
 * begins.
 */
#include <gtest/gtest.h>

#include "app/report.h"
#include "app/sampling.h"
#include "app/selftest.h"
#include "tests/app/monitor_fixture.h"

namespace {

using Report = MonitorTest;

TEST_F(Report, SummaryWithoutSamplesPrintsNothing)
{
    testing::internal::CaptureStdout();
    print_summary();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The note depends on the mean major fault rate. Two samples of 10 give 10.0 and no note; a third
// of 10.3 makes it 30.3 / 3 = 10.1, and the note appears.
TEST_F(Report, SummaryWithAndWithoutHeavyPagingNote)
{
    testing::internal::CaptureStdout();
    // The scan rate is the sum of the last two arguments: 1 + 2 and 3 + 0 both give 3.0. A flat
    // series like this is drawn at the lowest level.
    push_sample(rates_of(0, 10, 1, 2), 1);
    push_sample(rates_of(0, 10, 3, 0), 2);
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    print_summary();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "pgmajflt   " + blocks({0, 0}) + "  min 10.0  max 10.0 /s\n" +
                                                          "pgscan     " + blocks({0, 0}) + "  min 3.0  max 3.0 /s\n" +
                                                          "mean major faults 10.0/s, mean scan 3.0/s over 2 samples\n");

    testing::internal::CaptureStdout();
    push_sample(rates_of(0, 10.3), 3);
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    print_summary();
    std::string out = testing::internal::GetCapturedStdout();
    const std::string note = "note: sustained major faults \u2014 the system is reading heavily from disk\n";
    // Stops here if the output is too short, since the unsigned subtraction below would wrap.
    ASSERT_GE(out.size(), note.size());
    EXPECT_EQ(out.substr(out.size() - note.size()), note);
}

TEST_F(Report, ExampleDataOutputByteForByte)
{
    const std::string expected = example_output();
    // Set beforehand, so that the checks below prove show_example_data clears both flags.
    monitor_state.live = monitor_state.live_source = true;
    // The second run starts with a full history: the count must still be 8 and the numbering start
    // at 1 again, so the data replaces the old rows instead of adding to them.
    for (int run = 0; run < 2; ++run) {
        testing::internal::CaptureStdout();
        show_example_data();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expected) << "run " << run;
        EXPECT_FALSE(monitor_state.live);
        EXPECT_FALSE(monitor_state.live_source);
        EXPECT_FALSE(monitor_state.have_counters);
        EXPECT_EQ(sample_history.count, 8);
        EXPECT_EQ(sample_history.rows[0].seq, 1);
    }
    EXPECT_EQ(app_widgets.status()->text, "mock data (8 samples)");
    EXPECT_EQ(app_widgets.cumulative()->text, "cumulative: mock data (synthetic rates, no live counters)");
    EXPECT_EQ(app_widgets.footer()->text, "mock: 8 samples; mean major 13.5/s; mean scan 318.8/s");
    ASSERT_EQ(app_widgets.graph()->series.size(), 2u);
    EXPECT_EQ(app_widgets.graph()->series[0].name, "pgmajfault/s");
    EXPECT_EQ(app_widgets.graph()->series[0].colour, (Rgb{200, 30, 30}));
    EXPECT_EQ(app_widgets.graph()->series[0].values, (std::vector<double>{0, 4, 0, 32, 48, 16, 6, 2}));
    EXPECT_EQ(app_widgets.graph()->series[1].name, "pgscan/s");
    EXPECT_EQ(app_widgets.graph()->series[1].colour, (Rgb{30, 120, 200}));
    EXPECT_EQ(app_widgets.graph()->series[1].values, (std::vector<double>{0, 0, 0, 580, 1400, 460, 110, 0}));
    EXPECT_EQ(app_widgets.graph()->x_labels, (std::vector<std::string>{"0s", "", "", "", "", "", "", ""}));
    ASSERT_EQ(app_widgets.table()->rows.size(), 8u);
    // The last cell scales the major rates so far, 0 4 0 32 48, to levels 0 to 7: 4 / 48 * 7 =
    // 0.58 rounds to 1 (":") and 32 / 48 * 7 = 4.67 to 5 ("*"). The scan columns 1200 and 200 add
    // up to the 1400 in the graph.
    EXPECT_EQ(app_widgets.table()->rows[4],
              (std::vector<std::string>{"5", "5.0", "3200.0", "48.0", "1200.0", "200.0", "1150.0", "190.0", ".:.*@"}));
}

TEST_F(Report, CumulativeAndFooterTexts)
{
    update_cumulative_label();
    update_views();
    EXPECT_EQ(app_widgets.cumulative()->text, "cumulative: (no data yet)");
    EXPECT_EQ(app_widgets.footer()->text, "(no samples yet)");
    EXPECT_TRUE(app_widgets.table()->rows.empty());
    monitor_state.have_counters = true;
    // The largest unsigned 64-bit value: a signed or floating-point conversion on the way to the
    // label would change its digits.
    monitor_state.latest[0] = 18446744073709551615ull;
    monitor_state.latest[1] = 42;
    update_cumulative_label();
    EXPECT_EQ(app_widgets.cumulative()->text, "cumulative: pgfault=18446744073709551615 pgmajfault=42");
}

TEST_F(Report, GraphKeepsLastHundredTwentyWithLabelsEveryTen)
{
    testing::internal::CaptureStdout();
    for (int i = 1; i <= 130; ++i)
        push_sample(rates_of(0, i, i), i);
    testing::internal::GetCapturedStdout();
    update_views();
    const std::vector<double>& major = app_widgets.graph()->series[0].values;
    ASSERT_EQ(major.size(), 120u);
    // Of 130 samples the first 10 are dropped, so the graph starts at the value 11. Labels count
    // from the start of the history, not of the graph: the first is "10s", and index 110 is
    // "120s".
    EXPECT_EQ(major.front(), 11.0);
    EXPECT_EQ(major.back(), 130.0);
    const std::vector<std::string>& labels = app_widgets.graph()->x_labels;
    ASSERT_EQ(labels.size(), 120u);
    EXPECT_EQ(labels[0], "10s");
    EXPECT_EQ(labels[1], "");
    EXPECT_EQ(labels[10], "20s");
    EXPECT_EQ(labels[110], "120s");
    EXPECT_EQ(graph_x_labels(25), (std::vector<std::string>{"0s", "", "", "", "", "", "", "",    "", "", "10s", "", "",
                                                            "",   "", "", "", "", "", "", "20s", "", "", "",    ""}));
}

TEST_F(Report, TableRowCountFromRowsEntry)
{
    // The leading number is used and the rest ignored, as in "  7x". The result is kept within 1
    // to 100, and text without a number gives 1.
    const std::pair<const char*, int> counts[] = {{"20", 20},   {"abc", 1},  {"", 1},   {"0", 1},    {"-5", 1},
                                                  {"250", 100}, {"  7x", 7}, {"+3", 3}, {"100", 100}};
    for (const auto& [text, n] : counts)
        EXPECT_EQ(table_row_count(text), n) << text;

    testing::internal::CaptureStdout();
    for (int i = 1; i <= 30; ++i)
        push_sample(rates_of(i, i % 4), i);
    testing::internal::GetCapturedStdout();
    app_widgets.rows_entry()->text = "3";
    update_views();
    ASSERT_EQ(app_widgets.table()->rows.size(), 3u);
    EXPECT_EQ(app_widgets.table()->rows[0][0], "28");
    EXPECT_EQ(app_widgets.table()->rows[2][0], "30");
    app_widgets.rows_entry()->text = "no digits";
    update_views();
    ASSERT_EQ(app_widgets.table()->rows.size(), 1u);
    EXPECT_EQ(app_widgets.table()->rows[0][0], "30");
    // The entry allows 100 rows here, but the history holds only 30.
    app_widgets.rows_entry()->text = "250";
    update_views();
    EXPECT_EQ(app_widgets.table()->rows.size(), 30u);
}

// Each cell covers up to 16 samples ending at its own row, scaled to the lowest and highest of
// that window.
TEST_F(Report, SparklineCellWindowOfSixteen)
{
    testing::internal::CaptureStdout();
    for (int i = 0; i < 20; ++i)
        push_sample(rates_of(0, i % 8), i);
    testing::internal::GetCapturedStdout();
    app_widgets.rows_entry()->text = "100";
    update_views();
    const auto& rows = app_widgets.table()->rows;
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0][8], ".") << "one sample: level 0";
    EXPECT_EQ(rows[1][8], ".@");
    EXPECT_EQ(rows[14][8].size(), 15u);
    EXPECT_EQ(rows[15][8], ".:-=+*#@.:-=+*#@");
    // The window has slid past the first four samples, so it begins at the value 4 ("+") and wraps
    // to 0 after 7.
    EXPECT_EQ(rows[19][8], "+*#@.:-=+*#@.:-=") << "rows 4..19";
    EXPECT_EQ(rows[19][0], "20");
    EXPECT_EQ(rows[19][1], "19.0");
}

TEST_F(Report, OneSampleHistory)
{
    testing::internal::CaptureStdout();
    push_sample(rates_of(5, 3), 1);
    // Shares one capture with push_sample, so the summary line is searched for, not compared with
    // the whole output.
    print_summary();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("pgmajflt   " + blocks({0}) + "  min 3.0  max 3.0 /s\n"), std::string::npos);
    update_views();
    EXPECT_EQ(app_widgets.table()->rows[0][8], ".");
}

} // namespace
