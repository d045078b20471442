/*
 * Measures time spans and deadlines on the monotonic clock, which setting the wall clock does not
 * move, and sleeps for short spans.
 */
#include "toolkit/frame/clock.h"

#include <cmath>

namespace {

timespec monotonic_now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts;
}

timespec add_seconds(timespec t, double seconds)
{
    // Rounding down keeps the fraction from 0 up to 1 even for negative seconds: -0.25 becomes -1
    // + 0.75, so nanoseconds only need to carry upwards.
    double whole = std::floor(seconds);
    t.tv_sec += static_cast<time_t>(whole);
    t.tv_nsec += static_cast<long>((seconds - whole) * 1e9);
    while (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        ++t.tv_sec;
    }
    return t;
}

} // namespace

double monotonic_seconds()
{
    const timespec ts = monotonic_now();
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

timespec monotonic_deadline(double seconds)
{
    return add_seconds(monotonic_now(), seconds);
}

double seconds_until(const timespec& deadline)
{
    const timespec now = monotonic_now();
    return static_cast<double>(deadline.tv_sec - now.tv_sec) +
           static_cast<double>(deadline.tv_nsec - now.tv_nsec) / 1e9;
}

void sleep_milliseconds(long milliseconds)
{
    // 1500 gives 1 s and 500000000 ns.
    timespec delay{milliseconds / 1000, milliseconds % 1000 * 1000000L};
    nanosleep(&delay, nullptr);
}
