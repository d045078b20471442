#pragma once

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/render/shaded_box_cache.h"

// A rectangle by its edges, end exclusive.
struct BoxRect {
    int x0 = 0;
    int y0 = 0;
    int xe = 0;
    int ye = 0;
    int width() const { return xe - x0; }
    int height() const { return ye - y0; }
    bool empty() const { return xe <= x0 || ye <= y0; }
};

inline bool operator==(const BoxRect& a, const BoxRect& b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.xe == b.xe && a.ye == b.ye;
}

inline bool operator!=(const BoxRect& a, const BoxRect& b)
{
    return !(a == b);
}

inline bool overlap(const BoxRect& a, const BoxRect& b)
{
    return !a.empty() && !b.empty() && a.x0 < b.xe && b.x0 < a.xe && a.y0 < b.ye && b.y0 < a.ye;
}

// The part of a inside b (empty when they do not meet).
inline BoxRect intersect(const BoxRect& a, const BoxRect& b)
{
    return BoxRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.xe, b.xe), std::min(a.ye, b.ye)};
}

// The smallest rectangle holding both; an empty one adds nothing.
inline BoxRect unite(const BoxRect& a, const BoxRect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return BoxRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.xe, b.xe), std::max(a.ye, b.ye)};
}

// The image of a box drawn at ox, oy, cut to a w x h drawable.
BoxRect visible_part(const ShadedBoxImage& img, int ox, int oy, int w, int h);

// img's pixels over v blended onto the pixels read back from d there, into out
// (reused between calls); false when the read-back fails. Where img is opaque
// nothing is read when leaving a large enough part out saves round trips'
// worth of pixels.
bool compose_over_drawable(Display* display, Drawable d, const ShadedBoxImage& img, const BoxRect& v, int ox, int oy,
                           std::vector<uint32_t>& out);

// Puts 32-bit words at (x, y); false when the image wrapper cannot be made.
bool put_words(Display* display, Drawable d, GC gc, std::vector<uint32_t>& words, int x, int y, int w, int h);
