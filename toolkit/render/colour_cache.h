#pragma once

#include <X11/Xlib.h>

// The pixel of an 8-bit-per-channel colour on the screen's default colormap,
// allocated once per (display, screen, colour); black when allocation fails.
unsigned long pixel_for_rgb(Display* display, int screen, int red, int green, int blue);
