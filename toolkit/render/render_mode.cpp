/*
 * Picks the process-wide render mode from the environment and hands out a reference to it, through
 * which it can also be changed.
 */
#include "toolkit/render/render_mode.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

bool prerender_requested = false;

RenderMode render_mode_from_env_value(const char* value)
{
    if (value && std::strcmp(value, "immediate") == 0)
        return RenderMode::Immediate;
    if (value && std::strcmp(value, "dirty") == 0)
        return RenderMode::Dirty;
    // Null and unknown values land here; the match is exact, so "Dirty" does too.
    return RenderMode::Retained;
}

RenderMode& render_mode()
{
    static RenderMode mode = RenderMode::Retained;
    static std::once_flag once;
    std::call_once(once, [] { mode = render_mode_from_env_value(std::getenv("QUILLON_RENDER_MODE")); });
    return mode;
}
