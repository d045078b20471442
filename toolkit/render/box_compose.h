#pragma once

#include <X11/Xlib.h>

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

// The image of a box drawn at ox, oy, cut to a w x h drawable.
BoxRect visible_part(const ShadedBoxImage& img, int ox, int oy, int w, int h);

// img's pixels over v blended onto the pixels read back from d there, into out
// (reused between calls); false when the read-back fails.
bool compose_over_drawable(Display* display, Drawable d, const ShadedBoxImage& img, const BoxRect& v, int ox, int oy,
                           std::vector<uint32_t>& out);

// Puts 32-bit words at (x, y); false when the image wrapper cannot be made.
bool put_words(Display* display, Drawable d, GC gc, std::vector<uint32_t>& words, int x, int y, int w, int h);
