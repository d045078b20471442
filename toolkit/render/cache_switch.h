#pragma once

// Whether the colour, font and text-width caches are bypassed: decided once, from
// QUILLON_NO_CACHE ("1" or "on"), by the first cache used.
bool cache_disabled();

// The switch a QUILLON_NO_CACHE value selects (null = unset).
bool cache_off_for_env_value(const char* value);
