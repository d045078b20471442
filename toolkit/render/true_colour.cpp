#include "toolkit/render/true_colour.h"

#include <X11/Xutil.h>

#include "toolkit/render/pixel_format.h"

namespace {

// What the server does with a colour and its colormap, with b bits per RGB
// value: the colour is cut to b bits and spread over 0..65535 again, and
// cell i of a channel of `levels` + 1 cells holds i spread over 0..65535,
// cut to b bits and spread again.
struct Channel {
    unsigned long levels;
    int bits;

    unsigned long spread(unsigned long v) const { return (v >> (16 - bits)) * 65535ul / ((1ul << bits) - 1); }
    unsigned long cell(unsigned long i) const { return spread(i * 65535ul / levels); }

    // The first cell whose value is at least v.
    unsigned long first_at_least(unsigned long v) const
    {
        unsigned long lo = 0, hi = levels + 1;
        while (lo < hi) {
            const unsigned long mid = (lo + hi) / 2;
            if (cell(mid) < v)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // The nearest cell; of equally near ones the first, as the server
    // searches the cells in order.
    unsigned long nearest(unsigned short value) const
    {
        const unsigned long v = spread(value);
        const unsigned long above = first_at_least(v);
        if (above == 0)
            return 0;
        const unsigned long below = first_at_least(cell(above - 1));
        if (above > levels || v - cell(below) <= cell(above) - v)
            return below;
        return above;
    }
};

} // namespace

bool true_colour_pixel(const Visual* visual, unsigned short red, unsigned short green, unsigned short blue,
                       unsigned long& pixel)
{
    int offsets[3] = {};
    unsigned long levels[3] = {};
    const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
    const int bits = visual->bits_per_rgb;
    if (visual->c_class != TrueColor || bits < 1 || bits > 16)
        return false;
    for (int c = 0; c < 3; ++c)
        if (!mask_run(masks[c], offsets[c], levels[c]))
            return false;
    const unsigned short values[3] = {red, green, blue};
    pixel = 0;
    for (int c = 0; c < 3; ++c)
        pixel |= Channel{levels[c], bits}.nearest(values[c]) << offsets[c];
    return true;
}
