#pragma once

#include <string>

// What standard error says of the screenshot, once: written (unless --quiet),
// failed, or cut short by a stop before it was written (unless --quiet).
void say_screenshot_written(const std::string& path);
void say_screenshot_failed(const std::string& error);

// Said only when a screenshot was asked for and nothing was said of it yet.
void say_screenshot_stopped();
