#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/painted_pixels.h"
#include "toolkit/render/shaded_box_cache.h"

// The image of a box drawn at ox, oy, cut to a w x h drawable.
BoxRect visible_part(const ShadedBoxImage& img, int ox, int oy, int w, int h);

// img's pixels over v blended onto the pixels read back from d there, into out
// (reused between calls); false when the read-back fails. Where img is opaque
// nothing is read when leaving a large enough part out saves round trips'
// worth of pixels.
bool compose_over_drawable(Display* display, Drawable d, const ShadedBoxImage& img, const BoxRect& v, int ox, int oy,
                           std::vector<uint32_t>& out);

// img's pixels over p.v (set by the caller) blended onto what lies under them,
// into p: where the frame's known pixels hold it from there, the rest read
// back from d in one request (none when all is known). p.paint marks where img
// paints, within allowed when given. False when the read-back fails.
bool compose_over_known(Display* display, Drawable d, const ShadedBoxImage& img, int ox, int oy,
                        const std::vector<BoxRect>* allowed, PaintedPixels& p);

// Where the rows and columns of spec's box at x1, y1 are straight: away from
// its corners by its radius, shadow and border; empty for a small box.
BoxRect straight_part(const ShadedBoxSpec& spec, int x1, int y1);

// Puts 32-bit words at (x, y); false when the image wrapper cannot be made.
bool put_words(Display* display, Drawable d, GC gc, std::vector<uint32_t>& words, int x, int y, int w, int h);
