#pragma once

#include <cstdint>

// What decides whether the pages mapped now may be locked in memory.
struct LockRoom {
    // The process may lock without limit (CAP_IPC_LOCK).
    bool privileged = false;
    // RLIMIT_MEMLOCK's soft limit; UINT64_MAX for none.
    uint64_t memlock_limit = 0;
    // What is mapped now (VmSize), and what a locked stack may still grow by
    // (RLIMIT_STACK's soft limit; UINT64_MAX for none).
    uint64_t mapped = 0;
    uint64_t stack_limit = 0;
};

// True when what is mapped now is a program's size (not a sanitizer's shadow)
// and locking every page of it leaves room under the limit for
// the locked main stack to grow to its own limit: a locked stack that grows
// past RLIMIT_MEMLOCK faults instead of growing, and nothing mapped later is
// locked.
bool may_lock_current_pages(const LockRoom& room);

// Locks the pages mapped now (the code, the libraries, the heap and stack as
// they are), each as it comes into memory (what is resident at once, the rest
// at its first use), so that memory pressure cannot page the monitor's own
// code out while it watches; later allocations are not locked. The lock is
// taken by a thread of its own, so start-up does not wait for it. Does nothing, silently,
// where the limits do not allow it or the kernel refuses.
void lock_current_pages();
