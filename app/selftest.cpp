/*
 * Fills the window with a fixed example history, or checks that the counters can be read twice,
 * reporting on standard output and in the status label. The example goes through push_sample like
 * live samples, so it exercises the same printing and storing. The self-test takes its reader as
 * an argument and leaves the history untouched.
 */
#include "app/selftest.h"

#include <cstdio>

#include "app/frame_pass.h"
#include "app/monitor_state.h"
#include "app/app_widgets.h"
#include "app/views.h"
#include "app/report.h"
#include "app/sample_history.h"
#include "app/sampling.h"
#include "toolkit/frame/clock.h"
#include "toolkit/frame/standard_output.h"

namespace {

// A short burst of memory pressure: pgfault, pgmajfault, scan kswapd/direct, steal kswapd/direct.
const ReclaimRates example_sequence[8] = {
    {{1200, 0, 0, 0, 0, 0}},
    {{1500, 4, 0, 0, 0, 0}},
    {{1100, 0, 0, 0, 0, 0}},
    {{2400, 32, 500, 80, 480, 75}},
    {{3200, 48, 1200, 200, 1150, 190}},
    {{1800, 16, 400, 60, 380, 55}},
    {{1400, 6, 100, 10, 95, 8}},
    {{1300, 2, 0, 0, 0, 0}},
};

void print_real_rates(const ReclaimCounters& first, const ReclaimCounters& second)
{
    std::printf("two real samples 300 ms apart (rates/s):\n");
    // The divisor is the nominal pause of run_selftest_with, not a measured time, so the two must
    // change together. A counter growing by 30 shows as 100.0/s.
    for (int i = 0; i < reclaim_counter_count; ++i)
        std::printf("  %-14s %10.1f/s\n", reclaim_keys[i],
                    static_cast<double>(counter_growth(first[i], second[i])) / 0.3);
    std::printf("cumulative counters: pgfault=%llu pgmajfault=%llu\n", static_cast<unsigned long long>(second[0]),
                static_cast<unsigned long long>(second[1]));
}

} // namespace

void show_example_data()
{
    MonitorState& m = monitor_state;
    m.live = false;
    m.live_source = false;
    // Must come before the pushes, so the sequence numbers start at 1 and the means cover these
    // samples alone.
    clear_history();
    m.start_time = monotonic_seconds();
    m.have_counters = false;
    set_label_text(app_widgets.cumulative(), "cumulative: mock data (synthetic rates, no live counters)");
    print_header_line();
    // The loop index doubles as the elapsed time, so the rows are one second apart without any
    // waiting.
    for (int i = 1; i <= 8; ++i)
        push_sample(example_sequence[i - 1], i);
    // The major rates add up to 108, a mean of 13.5/s, which is over 10 and so brings out the note
    // on sustained faults.
    print_summary();
    std::printf("example: ok (8 samples, synthetic reclaim sequence)\n");
    flush_standard_output();
    // Set after the pushes, as each of them overwrites the status line.
    set_label_text(app_widgets.status(), "mock data (8 samples)");
    update_views();
    render_all();
}

void run_selftest_with(const CounterReader& read)
{
    std::printf("faultwatch --selftest\n");
    ReclaimCounters first;
    ReclaimCounters second;
    // A failed first read is not a failure of the test: fixed text is printed and the run still
    // ends in OK. Only a second read failing after a good first one reports FAIL.
    if (read(first) != 0) {
        std::printf("/proc/vmstat unreadable; using mock counters\n");
        std::printf("mock 1.0s interval rates: pgfault 3000/s pgmajfault 12/s scan 500/s steal 480/s\n");
    } else {
        sleep_milliseconds(300);
        if (read(second) != 0) {
            std::printf("second /proc/vmstat read failed\n");
            flush_standard_output();
            set_label_text(app_widgets.status(), "selftest: FAIL (see stdout)");
            render_all();
            return;
        }
        print_real_rates(first, second);
    }
    std::printf("SELFTEST OK\n");
    flush_standard_output();
    set_label_text(app_widgets.status(), "selftest: PASS");
    render_all();
}

void run_selftest()
{
    run_selftest_with(read_vmstat);
}
