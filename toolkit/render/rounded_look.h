#pragma once

#include "toolkit/render/rgb.h"

// Parameters of the rounded, shaded look; filled once from the theme.
struct RoundedLook {
    bool enabled = false;
    double large_radius_factor = 1.1;
    double small_radius_factor = 0.5;
    double text_pad_factor = 0.9;
    int min_line_height = 16;
    int shade_border_width = 1;
    int shadow_offset_y = 6;
    int shadow_blur = 16;
    double shadow_strength = 0.45;
    double lighten = 0.07;
    double darken = 0.05;
    Rgb background{13, 17, 23};
};

extern RoundedLook rounded_look;

// True when QUILLON_ROUNDED is exactly "0" or "off".
bool rounded_env_off();

// The rounded look is on and not switched off by QUILLON_ROUNDED (read at each call).
bool rounded_active();
