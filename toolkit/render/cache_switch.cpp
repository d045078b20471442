/*
 * Turns an environment variable into a yes or no, worked out once and then held for the process.
 */
#include "toolkit/render/cache_switch.h"

#include <cstdlib>
#include <cstring>

bool cache_off_for_env_value(const char* value)
{
    return value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "on") == 0);
}

bool cache_disabled()
{
    static int state = -1;
    if (state == -1)
        state = cache_off_for_env_value(std::getenv("QUILLON_NO_CACHE")) ? 1 : 0;
    return state == 1;
}
