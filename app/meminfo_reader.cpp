#include "app/meminfo_reader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/proc_file.h"

namespace {

const char* const meminfo_keys[] = {"MemAvailable", "MemFree", "SwapFree"};

// The scan "%63[^:]: %ld": a key of 1 to 63 bytes before the first colon, then a
// signed decimal number after optional white space. A number beyond a signed
// 64-bit integer cannot be read and is 0.
bool scan_line(const char* line, std::string& key, long& value)
{
    const char* colon = std::strchr(line, ':');
    if (!colon || colon == line || colon - line > 63)
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(colon + 1, &end, 10);
    if (end == colon + 1)
        return false;
    if (errno == ERANGE)
        value = 0;
    key.assign(line, colon);
    return true;
}

} // namespace

std::vector<std::string> read_meminfo_file(const char* path)
{
    long values[3] = {0, 0, 0};
    ProcFile file(path);
    char line[256];
    while (file.read_line(line, sizeof line)) {
        std::string key;
        long value = 0;
        if (!scan_line(line, key, value))
            continue;
        for (int i = 0; i < 3; ++i)
            if (key == meminfo_keys[i])
                values[i] = value;
    }
    return {std::to_string(values[0]), std::to_string(values[1]), std::to_string(values[2])};
}

std::vector<std::string> read_meminfo()
{
    return read_meminfo_file("/proc/meminfo");
}
