/*
 * Holds the parameters of the rounded look and lets the environment veto it, never turn it on.
 */
#include "toolkit/render/rounded_look.h"

#include <cstdlib>
#include <cstring>

RoundedLook rounded_look;

bool rounded_env_off()
{
    const char* value = std::getenv("QUILLON_ROUNDED");
    return value && (std::strcmp(value, "0") == 0 || std::strcmp(value, "off") == 0);
}

bool rounded_active()
{
    return rounded_look.enabled && !rounded_env_off();
}
