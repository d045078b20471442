#include "app/vmstat_reader.h"

#include <cstdlib>
#include <cstring>

#include "app/proc_file.h"

const char* const reclaim_keys[reclaim_counter_count] = {
    "pgfault", "pgmajfault", "pgscan_kswapd", "pgscan_direct", "pgsteal_kswapd", "pgsteal_direct",
};

namespace {

// Index of the key the line starts with (key text, then a space), or -1.
int match_key(const char* line)
{
    for (int i = 0; i < reclaim_counter_count; ++i) {
        size_t n = std::strlen(reclaim_keys[i]);
        if (std::strncmp(line, reclaim_keys[i], n) == 0 && line[n] == ' ')
            return i;
    }
    return -1;
}

} // namespace

int read_vmstat_file(const char* path, ReclaimCounters& out)
{
    ProcFile file(path);
    if (!file.stream())
        return -1;
    out = ReclaimCounters{};
    int found = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file.stream())) {
        int i = match_key(line);
        if (i < 0)
            continue;
        out[i] = std::strtoull(line + std::strlen(reclaim_keys[i]) + 1, nullptr, 10);
        ++found;
    }
    return found >= 1 ? 0 : -1;
}

int read_vmstat(ReclaimCounters& out)
{
    return read_vmstat_file("/proc/vmstat", out);
}
