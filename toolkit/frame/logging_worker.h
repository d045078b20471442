#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

// The application's extra log columns, sampled for every "sample" row.
extern std::function<std::vector<std::string>()> log_value_source;

// Writes "sample" rows at start and every interval, takes the screenshot after
// 2 s, and ends the process on a stop signal or after the screenshot. Returns
// only when the main thread ends the process itself (release_worker).
void logging_worker(Display* display, Window window);

// The main thread is ending the process (the window was closed): the worker
// gives up a row or a screenshot write that cannot go on, and this is true
// once no screenshot is in progress, so the display can be closed and no
// temporary file stays behind. Then the shutdown row may be written. False
// when a screenshot still holds on after the worker's grace (a hung file
// system or X server): the display is in its use.
bool release_worker();

// The elapsed time, in whole milliseconds, at which the row scheduled for
// next_log is written.
double row_due(double next_log);

// The worker's wait before its next step, in seconds, from elapsed in whole
// milliseconds: a positive wait is at least a millisecond.
double worker_wait(bool screenshot_pending, bool logging, double next_log, double elapsed);
