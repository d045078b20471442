#pragma once

#include <cstdint>

constexpr int reclaim_counter_count = 6;

// The kernel keys, in the fixed index order every other part uses.
extern const char* const reclaim_keys[reclaim_counter_count];

// Cumulative counters since boot: pgfault, pgmajfault, pgscan_kswapd, pgscan_direct,
// pgsteal_kswapd, pgsteal_direct. missing has bit i set when key i was not found
// in the read (its count is then 0 and no rate can be measured against it).
struct ReclaimCounters {
    uint64_t counts[reclaim_counter_count] = {};
    unsigned missing = 0;
    uint64_t& operator[](int i) { return counts[i]; }
    uint64_t operator[](int i) const { return counts[i]; }
};

// Reads /proc/vmstat: 0 when at least one key was found, -1 otherwise
// (an unopenable file leaves out untouched). A value with a sign or beyond
// 2^64-1 is malformed: its line does not count as the key found. Only the
// first 255 bytes of a line are examined, and at most ProcFile::read_limit
// bytes of the file.
int read_vmstat(ReclaimCounters& out);

// The same on any file.
int read_vmstat_file(const char* path, ReclaimCounters& out);
