#include "toolkit/frame/logging_worker.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "toolkit/frame/clock.h"
#include "toolkit/frame/common_options.h"
#include "toolkit/frame/event_log.h"
#include "toolkit/frame/screenshot_notice.h"
#include "toolkit/frame/stop_signal.h"
#include "toolkit/frame/stop_watch.h"
#include "toolkit/frame/window_capture.h"

std::function<std::vector<std::string>()> log_value_source;

namespace {

constexpr double settle_delay_s = 2.0;
constexpr double idle_wait_s = 3600.0;
// Rows are never written more often than this, whatever the interval: an
// interval below the clock's resolution would otherwise never move the schedule.
constexpr double shortest_interval_s = 0.001;

// Held by the worker for the whole screenshot, so the main thread ending the
// process waits until the display is no longer used and no temporary file is
// left (a write that cannot go on gives up on the wake pipe).
std::mutex screenshot_mutex;

void write_sample()
{
    std::lock_guard<std::mutex> lock(log_mutex);
    std::vector<std::string> values = log_value_source ? log_value_source() : std::vector<std::string>{};
    event_log.append(values, "sample");
}

[[noreturn]] void end_process(bool ok)
{
    const int status = final_status();
    _exit(ok ? status : 1);
}

// Returns only when the main thread is ending the process itself.
void take_screenshot(Display* display, Window window)
{
    std::string error;
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(screenshot_mutex);
        if (main_ending.load())
            return;
        ok = capture_window_png(display, window, common_options.screenshot_path, error);
        if (main_ending.load())
            return;
    }
    if (ok)
        say_screenshot_written(common_options.screenshot_path);
    else
        say_screenshot_failed(error);
    end_process(ok);
}

} // namespace

double row_due(double next_log)
{
    // The schedule is a sum of intervals, a hair off their exact multiples
    // (0.01 three times is 0.030000000000000002); the worker's elapsed time is
    // in whole milliseconds, so a row is due at the first whole millisecond at
    // or after its time. Compared with the sum itself, the wait before a row
    // would round to nothing and the worker spin until the next millisecond.
    return std::ceil(next_log * 1000.0 - 1e-6) / 1000.0;
}

double worker_wait(bool screenshot_pending, bool logging, double next_log, double elapsed)
{
    if (screenshot_pending && logging)
        return std::min(settle_delay_s, row_due(next_log)) - elapsed;
    if (screenshot_pending)
        return settle_delay_s - elapsed;
    if (logging)
        return row_due(next_log) - elapsed;
    return idle_wait_s;
}

void logging_worker(Display* display, Window window)
{
    const bool logging = !common_options.log_path.empty();
    const bool screenshot = !common_options.screenshot_path.empty();
    const double interval = std::max(common_options.interval_s, shortest_interval_s);
    const double t0 = monotonic_seconds();
    double next_log = 0;
    if (logging) {
        write_sample();
        next_log = interval;
    }
    while (!stop_requested.load() && !main_ending.load()) {
        double elapsed = std::floor((monotonic_seconds() - t0) * 1000.0) / 1000.0;
        if (screenshot && elapsed >= settle_delay_s) {
            take_screenshot(display, window);
            return;
        }
        if (logging && elapsed >= row_due(next_log)) {
            write_sample();
            next_log += interval;
            if (elapsed >= next_log)
                next_log = elapsed + interval;
        }
        double wait = worker_wait(screenshot, logging, next_log, elapsed);
        if (wait > 0)
            wait_for_wake(wake_pipe[0], wait);
    }
    if (main_ending.load())
        return;
    say_screenshot_stopped();
    end_process(true);
}

bool release_worker()
{
    announce_main_ending();
    if (!lock_within(screenshot_mutex, worker_grace_ms))
        return false;
    screenshot_mutex.unlock();
    return true;
}
