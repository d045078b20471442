#include "toolkit/render/colour_cache.h"

#include <map>
#include <tuple>

#include "toolkit/render/cache_switch.h"
#include "toolkit/render/exit_freed.h"

namespace {

using ColourKey = std::tuple<Display*, int, unsigned>;
using ColourMap = std::map<ColourKey, unsigned long>;

// Created on first use; freed at exit. Colour cells stay allocated on the server.
ColourMap& colour_map()
{
    return exit_freed_instance<ColourMap>();
}

unsigned short channel(int value)
{
    return static_cast<unsigned short>((static_cast<unsigned>(value) << 8) & 0xFFFFu);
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
    XColor colour{};
    colour.red = channel(red);
    colour.green = channel(green);
    colour.blue = channel(blue);
    colour.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, DefaultColormap(display, screen), &colour))
        return BlackPixel(display, screen);
    if (caching)
        colour_map()[key] = colour.pixel;
    return colour.pixel;
}
