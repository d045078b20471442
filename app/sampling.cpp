/*
 * Carries one tick of the live watch from the counters to the screen. The time and the counters
 * are read first, then apply_tick derives the rates, has the sample stored and printed, and
 * redraws. Each successful tick leaves its counters and time in monitor_state as the base of the
 * next.
 */
#include "app/sampling.h"

#include <cstdio>

#include "app/app_widgets.h"
#include "app/frame_pass.h"
#include "app/monitor_state.h"
#include "app/report.h"
#include "app/views.h"
#include "toolkit/frame/clock.h"
#include "toolkit/frame/standard_output.h"

void push_sample(const ReclaimRates& rates, double elapsed)
{
    const ReclaimSample& sample = append_sample(sample_history, rates, elapsed);
    print_sample_line(sample);
    set_label_text(app_widgets.status(), status_text(sample));
}

void apply_tick(int read_rc, const ReclaimCounters& fresh, double now)
{
    MonitorState& m = monitor_state;
    if (read_rc != 0) {
        std::printf("faultwatch: lost /proc/vmstat; stopping\n");
        flush_standard_output();
        // The samples taken so far stay, and the views are still redrawn below.
        m.live = false;
        set_label_text(app_widgets.status(), "/proc/vmstat went away");
    } else {
        double dt = now - m.last_tick;
        m.last_tick = now;
        // Must run before the baseline is replaced, or every growth would be 0. A counter going
        // from 1000 to 1300 in 2 s gives 150/s.
        ReclaimRates rates = compute_rates(m.baseline, fresh, dt);
        m.have_counters = true;
        m.baseline = fresh;
        m.latest = fresh;
        update_cumulative_label();
        push_sample(rates, now - m.start_time);
    }
    update_views();
    render_all();
}

void sample_tick()
{
    double now = monotonic_seconds();
    ReclaimCounters fresh;
    int rc = read_vmstat(fresh);
    apply_tick(rc, fresh, now);
}
