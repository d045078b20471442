#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/rgb.h"

// Draws an anti-aliased shaded box composed over the drawable's pixels; false
// when it cannot (box of 2 pixels or less, a visual whose channels the blend
// cannot read and write, or an X failure) and the caller must draw it the
// plain way. A box wholly outside counts as drawn.
// background: for a failed read-back; null takes the rounded look's.
bool draw_shaded_box(Display* display, Drawable d, GC gc, int x1, int y1, int x2, int y2, int radius, const Rgb& top,
                     const Rgb& bottom, const Rgb& border, double shadow_strength, const Rgb* background);
