#pragma once

#include "toolkit/render/rgb.h"

// The corner radius of a box: the large factor for big boxes, capped by half
// the shorter side.
int corner_radius(int width, int height, int font_height);

// The small-factor radius used for button faces, whatever their size.
int button_radius(int width, int height, int font_height);

// Text inset inside rounded boxes: min(max(min_line_height, h), 40) x text_pad_factor, at least 2.
int rounded_text_inset(int font_height);

// Inclusive on all four edges; the corners are cut only while the rounded look is active.
bool point_in_rounded_box(int px, int py, int x1, int y1, int x2, int y2, int radius);

Rgb lighten(const Rgb& c);
Rgb darken(const Rgb& c);
Rgb dim(const Rgb& c);

// Division rounding toward negative infinity.
int floor_div(int a, int b);
