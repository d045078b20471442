#pragma once

enum class RenderMode : int { Immediate = 0, Dirty = 1, Retained = 2 };

// The mode a QUILLON_RENDER_MODE value selects (null = unset).
RenderMode render_mode_from_env_value(const char* value);

// The process-wide mode; the first call takes it from QUILLON_RENDER_MODE.
RenderMode& render_mode();

// Recorded by the option parser; selects Retained and nothing else.
extern bool prerender_requested;
