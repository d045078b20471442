#pragma once

#include <X11/Xlib.h>

#include <cstdint>

// One channel of a TrueColor pixel: where it lies and its largest level.
struct PixelChannel {
    int shift = 0;
    uint32_t max = 255;
};

// How a visual's 32-bit pixels hold red, green and blue, for the shaded
// boxes' blend, which works in 8-bit channels (0xRRGGBB): 24-bit visuals
// hold them so already; a 30-bit one has 10-bit channels, scaled to 8 bits
// for the blend and back.
struct PixelFormat {
    PixelChannel red{16};
    PixelChannel green{8};
    PixelChannel blue{0};
    // 8-bit channels at bits 16, 8 and 0: pixels are 0xRRGGBB as they are.
    bool direct = true;

    uint32_t to_rgb8(uint32_t pixel) const;
    uint32_t from_rgb8(uint32_t rgb) const;
};

// A mask that is one run of bits: where it starts and its largest level.
bool mask_run(unsigned long mask, int& shift, unsigned long& levels);

// The display's default visual as such a format; false when its masks cannot
// be handled (not TrueColor, a depth below 24, a channel that is not one run
// of 8 to 16 bits): its boxes are then drawn the plain way.
bool pixel_format_of(Display* display, PixelFormat& format);
