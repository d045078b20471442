/*
 * Starts and ends a live watch by updating the shared monitor state first, then the labels, then
 * rendering once. Starting needs a successful baseline read before it sets live, and stopping acts
 * only while live is set.
 */
#include "app/watch_actions.h"

#include <cstdio>

#include "app/frame_pass.h"
#include "app/monitor_state.h"
#include "app/app_widgets.h"
#include "app/views.h"
#include "app/report.h"
#include "app/sample_history.h"
#include "toolkit/frame/clock.h"
#include "toolkit/frame/standard_output.h"

void start_live_watch()
{
    MonitorState& m = monitor_state;
    // Emptied before the read, so even a failed start drops the old samples and update_views below
    // shows none.
    clear_history();
    if (read_vmstat(m.baseline) != 0) {
        std::printf("faultwatch: /proc/vmstat is not available on this system; no reclaim data\n");
        flush_standard_output();
        m.live = false;
        m.have_counters = false;
        update_cumulative_label();
        set_label_text(app_widgets.status(), "/proc/vmstat not available");
    } else {
        m.latest = m.baseline;
        m.have_counters = true;
        update_cumulative_label();
        print_header_line();
        // One clock reading serves start_time and last_tick, so the watch and its first interval
        // begin at the same instant.
        double now = monotonic_seconds();
        m.live_source = true;
        m.live = true;
        m.start_time = now;
        m.last_tick = now;
        set_label_text(app_widgets.status(), "watching live...");
    }
    update_views();
    render_all();
}

void stop_live_watch()
{
    MonitorState& m = monitor_state;
    // Keeps a second press from printing another summary.
    if (!m.live)
        return;
    m.live = false;
    print_summary();
    const SampleHistory& h = sample_history;
    long n = static_cast<long>(h.rows.size());
    char message[1024];
    if (n > 0)
        std::snprintf(message, sizeof message,
                      "faultwatch: stopped after %ld samples; mean major faults %.1f/s, mean scan %.1f/s", n,
                      mean_major(h), mean_scan(h));
    else
        std::snprintf(message, sizeof message, "faultwatch: stopped after 0 samples");
    std::printf("%s\n", message);
    flush_standard_output();
    set_label_text(app_widgets.status(), "stopped");
    // Replaces the text update_views put in the footer; calling update_views after this would
    // overwrite the message.
    set_label_text(app_widgets.footer(), message);
    render_all();
}
