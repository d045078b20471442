#pragma once

#include "toolkit/render/shaded_box_cache.h"

// The margin around a box: room for the shadow, or 2 without one.
int shaded_box_margin(const ShadedBoxSpec& spec);

// Signed distance of (px, py) to a w x h box with corner radius r: negative inside.
double rounded_box_distance(double px, double py, int w, int h, int r);

// The anti-aliased box with gradient, border band and drop shadow, with alpha.
ShadedBoxImage render_shaded_box_argb(const ShadedBoxSpec& spec);

// The same composed over the box's flat background colour; alpha byte 0.
ShadedBoxImage render_shaded_box_opaque(const ShadedBoxSpec& spec);

// One pixel of the image render_shaded_box_opaque (opaque) or
// render_shaded_box_argb makes, at image coordinates i, k, sampled on its own.
uint32_t shaded_box_pixel(const ShadedBoxSpec& spec, bool opaque, int i, int k);
