/*
 * Prints at most one line on standard error about the screenshot's outcome, whichever thread comes
 * first.
 */
#include "toolkit/frame/screenshot_notice.h"

#include <atomic>
#include <cstdio>

#include "toolkit/frame/common_options.h"

namespace {

// The worker and the stop watch may both come to say it.
std::atomic<bool> said{false};

void say_once(const std::string& line, bool unless_quiet)
{
    // The exchange runs first, so a line held back by quiet still uses up the one chance, and
    // later calls print nothing.
    if (said.exchange(true) || (unless_quiet && common_options.verbosity < 0))
        return;
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

void say_screenshot_written(const std::string& path)
{
    say_once("screenshot written to " + path, true);
}

void say_screenshot_failed(const std::string& error)
{
    say_once("error: " + error, false);
}

void say_screenshot_stopped()
{
    if (!common_options.screenshot_path.empty())
        say_once("screenshot not written: stopped", true);
}
