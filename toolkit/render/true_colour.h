#pragma once

#include <X11/Xlib.h>

// The pixel the server's AllocColor gives a 16-bit colour on a TrueColor
// visual, worked out from the visual's masks and bits per RGB value, so that
// no round trip is needed: each channel is the cell of the visual's static
// colormap nearest the colour once it is cut to the visual's bits. False
// for other visuals, whose colour cells only the server knows.
bool true_colour_pixel(const Visual* visual, unsigned short red, unsigned short green, unsigned short blue,
                       unsigned long& pixel);
