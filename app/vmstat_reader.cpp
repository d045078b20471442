#include "app/vmstat_reader.h"

#include <cctype>
#include <cerrno>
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

// The value after the key as strtoull reads it (no digits give 0); false for a
// sign, which strtoull would wrap, or a value out of range, which it saturates.
bool parse_counter(const char* text, uint64_t& value)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '+' || *text == '-')
        return false;
    errno = 0;
    value = std::strtoull(text, nullptr, 10);
    return errno != ERANGE;
}

} // namespace

int read_vmstat_file(const char* path, ReclaimCounters& out)
{
    ProcFile file(path);
    if (!file.is_open())
        return -1;
    out = ReclaimCounters{};
    out.missing = (1u << reclaim_counter_count) - 1;
    int found = 0;
    char line[256];
    while (file.read_line(line, sizeof line)) {
        int i = match_key(line);
        uint64_t value = 0;
        if (i >= 0 && parse_counter(line + std::strlen(reclaim_keys[i]) + 1, value)) {
            out[i] = value;
            out.missing &= ~(1u << i);
            ++found;
        }
    }
    return found >= 1 ? 0 : -1;
}

int read_vmstat(ReclaimCounters& out)
{
    return read_vmstat_file("/proc/vmstat", out);
}
