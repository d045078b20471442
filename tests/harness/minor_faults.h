#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// A process's minor faults so far: field 10 of /proc/PID/stat, counted after
// the command name in parentheses. Header-only, so the benchmark can use it
// without the test libraries.
inline long minor_faults(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 10 && fields >> field; ++i) {
    }
    return std::stol(field);
}
