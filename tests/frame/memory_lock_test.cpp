#include <gtest/gtest.h>

#include "toolkit/frame/memory_lock.h"

namespace {

constexpr uint64_t MiB = 1ull << 20;
constexpr uint64_t none = UINT64_MAX;

// Whether the pages mapped now may be locked: always when privileged or
// unlimited, for a program's size; otherwise only with room under the limit
// for the locked stack to grow to its own limit. Never for a sanitizer's
// shadow or a reservation, privileged or not.
TEST(MemoryLock, LocksOnlyWithRoomForTheStackToGrow)
{
    struct Case {
        LockRoom room;
        bool lock;
    } cases[] = {
        {{true, 8 * MiB, 10 * MiB, 8 * MiB}, true},        // CAP_IPC_LOCK: no limit applies
        {{false, none, 10 * MiB, 8 * MiB}, true},          // ulimit -l unlimited
        {{false, 8 * MiB, 10 * MiB, 8 * MiB}, false},      // Debian's default 8 MiB: no room
        {{false, 18 * MiB, 10 * MiB, 8 * MiB}, true},      // exactly the stack's room
        {{false, 18 * MiB - 1, 10 * MiB, 8 * MiB}, false}, // a byte short
        {{false, 64 * MiB, 10 * MiB, none}, false},        // an unlimited stack could outgrow any limit
        {{true, none, 20ull << 40, 8 * MiB}, false},       // an ASan shadow, even privileged
        {{true, none, 0, 8 * MiB}, false},                 // VmSize unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "privileged " << c.room.privileged << ", limit " << c.room.memlock_limit
                                        << ", mapped " << c.room.mapped << ", stack " << c.room.stack_limit);
        EXPECT_EQ(may_lock_current_pages(c.room), c.lock);
    }
}

} // namespace
