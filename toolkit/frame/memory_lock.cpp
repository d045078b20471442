#include "toolkit/frame/memory_lock.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int cap_ipc_lock = 14;
// A program this small maps tens of MiB; far more is a sanitizer's shadow or
// a reservation, which a lock would fill with real pages.
constexpr uint64_t largest_lockable = 256ull << 20;

uint64_t soft_limit(int resource)
{
    rlimit r{};
    if (getrlimit(resource, &r) != 0)
        return 0;
    return r.rlim_cur == RLIM_INFINITY ? UINT64_MAX : static_cast<uint64_t>(r.rlim_cur);
}

// VmSize and whether CapEff holds CAP_IPC_LOCK, from /proc/self/status.
LockRoom read_status(LockRoom room)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return room;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long long value = 0;
        if (std::sscanf(line, "VmSize: %llu kB", &value) == 1)
            room.mapped = value * 1024;
        if (std::sscanf(line, "CapEff: %llx", &value) == 1)
            room.privileged = (value >> cap_ipc_lock) & 1;
    }
    std::fclose(f);
    return room;
}

// Each page as it comes into memory: filling tens of MiB of mappings at once
// would cost start-up milliseconds. Kernels before 4.4 fill them.
void* lock_all(void*)
{
    if (mlockall(MCL_CURRENT | MCL_ONFAULT) != 0 && errno == EINVAL)
        mlockall(MCL_CURRENT);
    return nullptr;
}

} // namespace

bool may_lock_current_pages(const LockRoom& room)
{
    if (room.mapped == 0 || room.mapped > largest_lockable)
        return false;
    if (room.privileged || room.memlock_limit == UINT64_MAX)
        return true;
    if (room.stack_limit == UINT64_MAX)
        return false;
    return room.mapped <= room.memlock_limit && room.stack_limit <= room.memlock_limit - room.mapped;
}

void lock_current_pages()
{
    LockRoom room;
    room.memlock_limit = soft_limit(RLIMIT_MEMLOCK);
    room.stack_limit = soft_limit(RLIMIT_STACK);
    if (!may_lock_current_pages(read_status(room)))
        return;
    // Even marking the resident pages locked takes a fraction of a
    // millisecond: a thread of its own does it while the window maps. Its
    // small stack, and those of threads made meanwhile, are locked only where
    // touched.
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        lock_all(nullptr);
        return;
    }
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attr, 256 * 1024) == 0 &&
                         pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0 &&
                         pthread_create(&thread, &attr, lock_all, nullptr) == 0;
    pthread_attr_destroy(&attr);
    if (!started)
        lock_all(nullptr);
}
