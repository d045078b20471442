#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/rgb.h"

// The pixel of an 8-bit-per-channel colour on the screen's default colormap,
// allocated once per (display, screen, colour); black when allocation fails.
unsigned long pixel_for_rgb(Display* display, int screen, int red, int green, int blue);

// The pixel of a window background colour, allocated anew each call; white when
// allocation fails.
unsigned long window_background_pixel(Display* display, int screen, const Rgb& colour);
