/*
 * Converts pixels between the layout of the display's default visual and 0xRRGGBB. pixel_format_of
 * reads the visual's masks through channel_of and mask_run, and writes the caller's format only
 * when every test passes. to_rgb8 and from_rgb8 then work from that format alone, with no further
 * call to X.
 */
#include "toolkit/render/pixel_format.h"

#include <X11/Xutil.h>

namespace {

// A mask that is one run of 8 to 16 bits, as a channel.
bool channel_of(unsigned long mask, PixelChannel& c)
{
    unsigned long levels = 0;
    if (!mask_run(mask, c.shift, levels) || levels < 255 || levels > 65535)
        return false;
    c.max = static_cast<uint32_t>(levels);
    return true;
}

uint32_t to8(uint32_t v, uint32_t max)
{
    // Half the divisor is added to round to nearest: a 10-bit 512 gives (130560 + 511) / 1023 =
    // 128, which from8 takes back to 514, not 512.
    return (v * 255 + max / 2) / max;
}

uint32_t from8(uint32_t v, uint32_t max)
{
    return (v * max + 127) / 255;
}

} // namespace

bool mask_run(unsigned long mask, int& shift, unsigned long& levels)
{
    // The loop below needs a set bit to stop at.
    if (mask == 0)
        return false;
    shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    levels = mask >> shift;
    // Adding 1 to a solid run clears all of it: 0x3FF & 0x400 is 0, while a gap, as in 5 & 6,
    // leaves 4.
    return (levels & (levels + 1)) == 0;
}

uint32_t PixelFormat::to_rgb8(uint32_t pixel) const
{
    if (direct)
        return pixel & 0xFFFFFFu;
    return to8((pixel >> red.shift) & red.max, red.max) << 16 |
           to8((pixel >> green.shift) & green.max, green.max) << 8 | to8((pixel >> blue.shift) & blue.max, blue.max);
}

uint32_t PixelFormat::from_rgb8(uint32_t rgb) const
{
    if (direct)
        return rgb & 0xFFFFFFu;
    return from8(rgb >> 16 & 0xFF, red.max) << red.shift | from8(rgb >> 8 & 0xFF, green.max) << green.shift |
           from8(rgb & 0xFF, blue.max) << blue.shift;
}

bool pixel_format_of(Display* display, PixelFormat& format)
{
    const int screen = DefaultScreen(display);
    const Visual* v = DefaultVisual(display, screen);
    if (v->c_class != TrueColor || DefaultDepth(display, screen) < 24 || DefaultDepth(display, screen) > 32)
        return false;
    PixelFormat f;
    if (!channel_of(v->red_mask, f.red) || !channel_of(v->green_mask, f.green) || !channel_of(v->blue_mask, f.blue))
        return false;
    // from_rgb8 joins the channels with OR, so shared bits would mix two colours.
    if ((v->red_mask & v->green_mask) || (v->red_mask & v->blue_mask) || (v->green_mask & v->blue_mask))
        return false;
    f.direct = f.red.max == 255 && f.green.max == 255 && f.blue.max == 255 && f.red.shift == 16 && f.green.shift == 8 &&
               f.blue.shift == 0;
    format = f;
    return true;
}
