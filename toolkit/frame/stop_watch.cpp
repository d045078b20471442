/*
 * Runs a detached thread that sleeps until a stop is posted, gives the worker its grace, and then,
 * if the process is still there, ends it with a status that reflects lost output.
 */
#include "toolkit/frame/stop_watch.h"

#include <pthread.h>
#include <unistd.h>

#include <thread>

#include "toolkit/frame/clock.h"
#include "toolkit/frame/event_log.h"
#include "toolkit/frame/png_writer.h"
#include "toolkit/frame/screenshot_notice.h"
#include "toolkit/frame/standard_output.h"
#include "toolkit/frame/stop_signal.h"

namespace {

// How long a worker that holds the log is waited for before the shutdown row
// is given up (and counted as lost).
constexpr long log_wait_ms = 200;

void watch()
{
    pthread_setname_np(pthread_self(), "stop watch");
    wait_for_stop_post();
    sleep_milliseconds(worker_grace_ms);
    say_screenshot_stopped();
    end_without_worker();
}

} // namespace

bool lock_within(std::mutex& mutex, long milliseconds)
{
    for (long waited = 0; waited < milliseconds; waited += 10) {
        if (mutex.try_lock())
            return true;
        sleep_milliseconds(10);
    }
    // A last try after the final sleep: 200 ms gives twenty tries 10 ms apart, then this one.
    return mutex.try_lock();
}

int final_status()
{
    if (!lock_within(log_mutex, log_wait_ms))
        _exit(1);
    event_log.close_with_shutdown_row();
    // Read after the shutdown row and while the lock is still held, so losing that row counts too.
    const bool intact = !event_log.rows_lost && standard_output_intact();
    log_mutex.unlock();
    return intact ? 0 : 1;
}

void end_without_worker()
{
    remove_unfinished_png();
    _exit(final_status());
}

void start_stop_watch()
{
    if (open_stop_semaphore())
        std::thread(watch).detach();
}
