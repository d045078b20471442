#include "toolkit/render/colour_cache.h"

#include <map>
#include <tuple>

#include "toolkit/render/cache_switch.h"
#include "toolkit/render/exit_freed.h"
#include "toolkit/render/true_colour.h"

namespace {

using ColourKey = std::tuple<Display*, int, unsigned>;
using ColourMap = std::map<ColourKey, unsigned long>;

// Created on first use; freed at exit. Colour cells stay allocated on the server.
ColourMap& colour_map()
{
    return exit_freed_instance<ColourMap>();
}

// XAllocColor takes 16-bit channels. The cache widens a byte by moving it into
// the high byte (0xff -> 0xff00); the window background repeats it into both
// bytes (0xff -> 0xffff), which maps 0..255 onto the whole 0..65535. A TrueColor
// visual keeps the high bits of each channel, so both give the same pixel there;
// on a colormapped visual the nearest cell may differ, and each caller keeps the
// widening it has always used.
unsigned short high_byte(int value)
{
    return static_cast<unsigned short>((static_cast<unsigned>(value) << 8) & 0xFFFFu);
}

unsigned short both_bytes(int value)
{
    return static_cast<unsigned short>((static_cast<unsigned>(value) & 0xFFu) * 257u);
}

// On a TrueColor visual the pixel is worked out here, exactly as the server
// would give it: no AllocColor, whose reply is a round trip per colour (a
// dozen at start-up, more at the first tick). Other visuals ask the server.
bool allocate(Display* display, int screen, unsigned short red, unsigned short green, unsigned short blue,
              unsigned long& pixel)
{
    if (true_colour_pixel(DefaultVisual(display, screen), red, green, blue, pixel))
        return true;
    XColor colour{};
    colour.red = red;
    colour.green = green;
    colour.blue = blue;
    colour.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, DefaultColormap(display, screen), &colour))
        return false;
    pixel = colour.pixel;
    return true;
}

} // namespace

unsigned long pixel_for_rgb(Display* display, int screen, int red, int green, int blue)
{
    const unsigned packed = (static_cast<unsigned>(red) & 0xFF) << 16 | (static_cast<unsigned>(green) & 0xFF) << 8 |
                            (static_cast<unsigned>(blue) & 0xFF);
    const ColourKey key{display, screen, packed};
    const bool caching = !cache_disabled();
    if (caching) {
        auto it = colour_map().find(key);
        if (it != colour_map().end())
            return it->second;
    }
    unsigned long pixel = 0;
    if (!allocate(display, screen, high_byte(red), high_byte(green), high_byte(blue), pixel))
        return BlackPixel(display, screen);
    if (caching)
        colour_map()[key] = pixel;
    return pixel;
}

unsigned long window_background_pixel(Display* display, int screen, const Rgb& colour)
{
    unsigned long pixel = 0;
    if (!allocate(display, screen, both_bytes(colour.red), both_bytes(colour.green), both_bytes(colour.blue), pixel))
        return WhitePixel(display, screen);
    return pixel;
}
