/*
 * Checks how the environment value maps to a render mode and that the mode is settled once per
 * process. The once-only test must set the variable before anything in the process calls
 * render_mode().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "toolkit/render/render_mode.h"

namespace {

TEST(RenderMode, EnvironmentValues)
{
    EXPECT_EQ(render_mode_from_env_value(nullptr), RenderMode::Retained);
    EXPECT_EQ(render_mode_from_env_value("immediate"), RenderMode::Immediate);
    EXPECT_EQ(render_mode_from_env_value("dirty"), RenderMode::Dirty);
    // The match is exact: other case or a trailing space falls back to Retained.
    for (const char* other : {"retained", "prerender", "RETAINED", "Immediate", "", "fast", "dirty "})
        EXPECT_EQ(render_mode_from_env_value(other), RenderMode::Retained) << other;
    EXPECT_EQ(static_cast<int>(RenderMode::Immediate), 0);
    EXPECT_EQ(static_cast<int>(RenderMode::Dirty), 1);
    EXPECT_EQ(static_cast<int>(RenderMode::Retained), 2);
}

TEST(RenderMode, InitialisedOnceFromEnvironment)
{
    setenv("QUILLON_RENDER_MODE", "dirty", 1);
    std::vector<std::thread> threads;
    std::vector<RenderMode*> seen(8);
    // Each thread writes its own slot and all are joined before the slots are read, so no lock is
    // needed.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[static_cast<size_t>(i)] = &render_mode(); });
    for (std::thread& t : threads)
        t.join();
    for (RenderMode* m : seen)
        EXPECT_EQ(m, &render_mode());
    EXPECT_EQ(render_mode(), RenderMode::Dirty);
    EXPECT_FALSE(prerender_requested);
    setenv("QUILLON_RENDER_MODE", "immediate", 1);
    EXPECT_EQ(render_mode(), RenderMode::Dirty) << "later changes of the variable have no effect";
}

} // namespace
