#pragma once

#include <mutex>

// A stop signal normally ends the process through the worker, which sees it
// at once. A worker held inside Xlib by an X server that does not answer
// (stopped, or grabbed by another client), or asleep for its interval when
// the wake pipe could not be made, cannot; this thread then ends the process
// itself half a second after the signal: the unfinished screenshot's
// temporary file removed, the shutdown row written, the status a stop gives.
// It is told of the signal by a semaphore, which needs no descriptor.
void start_stop_watch();

// How long a worker is given to end the process, or to let go of a
// screenshot when the window is closed.
constexpr long worker_grace_ms = 500;

// Takes the mutex when it comes free within the time; false otherwise.
bool lock_within(std::mutex& mutex, long milliseconds);

// The status the process ends with, once the shutdown row is written: 1 when
// a row, that row or a line of the report was lost. A worker held inside a
// read or write that does not return (a hung file system) may hold the log's
// lock: it is waited for a short time, then the process ends at once with
// status 1, as the exit handlers would wait for that lock too.
int final_status();

// Ends the process now, as a stop does once the worker has had its grace:
// the unfinished screenshot's temporary file removed, then final_status.
[[noreturn]] void end_without_worker();
