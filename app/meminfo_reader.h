#pragma once

#include <string>
#include <vector>

// MemAvailable, MemFree and SwapFree from /proc/meminfo as decimal kB texts;
// "0" for whatever cannot be read (a value beyond a signed 64-bit integer
// included). Only the first 255 bytes of a line are examined, and at most
// ProcFile::read_limit bytes of the file. Safe from any thread.
std::vector<std::string> read_meminfo();

// The same on any file.
std::vector<std::string> read_meminfo_file(const char* path);
