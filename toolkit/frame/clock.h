#pragma once

#include <ctime>

// CLOCK_MONOTONIC in seconds.
double monotonic_seconds();

// The CLOCK_MONOTONIC time seconds from now.
timespec monotonic_deadline(double seconds);

// Seconds from now until the deadline; negative once it has passed.
double seconds_until(const timespec& deadline);

// Sleeps for milliseconds (less when a signal arrives).
void sleep_milliseconds(long milliseconds);
