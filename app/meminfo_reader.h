#pragma once

#include <string>
#include <vector>

// MemAvailable, MemFree and SwapFree from /proc/meminfo as decimal kB texts;
// "0" for whatever cannot be read. Safe from any thread.
std::vector<std::string> read_meminfo();

// The same on any file.
std::vector<std::string> read_meminfo_file(const char* path);
