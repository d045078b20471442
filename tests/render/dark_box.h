/*
 * Builds a shaded-box spec whose offset, blur and colours the raster tests' expected numbers are
 * worked from, so changing a value here changes those results.
 */
#pragma once

#include "toolkit/render/shaded_box_cache.h"

// A dark theme's box with its drop shadow.
inline ShadedBoxSpec dark_box(int w = 100, int h = 30, int radius = 8)
{
    ShadedBoxSpec s;
    s.width = w;
    s.height = h;
    s.radius = radius;
    s.border_width = 1;
    s.shadow_offset_y = 6;
    s.shadow_blur = 16;
    s.shadow_alpha = 0.45;
    s.top = Rgb{73, 80, 95};
    s.bottom = Rgb{56, 63, 78};
    s.border = Rgb{236, 239, 244};
    s.background = Rgb{46, 52, 64};
    return s;
}
