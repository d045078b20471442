#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

// The application's extra log columns, sampled for every "sample" row.
extern std::function<std::vector<std::string>()> log_value_source;

// Writes "sample" rows at start and every interval, takes the screenshot after
// 2 s, and ends the process on a stop signal or after the screenshot.
[[noreturn]] void logging_worker(Display* display, Window window);

// The worker's wait before its next step, in seconds.
double worker_wait(bool screenshot_pending, bool logging, double next_log, double elapsed);
