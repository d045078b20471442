#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/damage.h"
#include "toolkit/render/painted_pixels.h"

// The pixels a shaded box painted, as runs of one pixel value in each row of
// v: what the known pixels keep of a composite (a box's straight sides and
// middle are few runs a row).
struct PixelRuns {
    struct Run {
        int x0;
        int xe;
        uint32_t word;
    };
    BoxRect v;
    // Where each row's runs begin in runs, and one past the last row's.
    std::vector<size_t> row_start;
    std::vector<Run> runs;
};

// The runs of the pixels marked paint_pixel in p, into out.
void keep_runs(const PaintedPixels& p, PixelRuns& out);

// One thing a frame drew on its target, in order: a fill of one pixel, the
// painted pixels of a shaded box, or anything else (its pixels unknown here).
struct KnownLayer {
    enum Kind { Solid, Unknown, Composite };
    Kind kind = Unknown;
    BoxRect rect;
    uint32_t pixel = 0;
    // A composite's runs (over rect), held by its kept slot or by the frame.
    const PixelRuns* composite = nullptr;
};

// What this side knows of the pixels the frame being drawn has put on its
// target, inside its damage (outside it nothing is known): a shaded box
// blends over these instead of reading them back. Layers are kept between
// frames, so a frame allocates nothing once they have grown.
struct KnownPixels {
    Drawable target = 0;
    const Damage* damage = nullptr;
    size_t count = 0;
    std::vector<KnownLayer> layers;
    std::vector<uint8_t> inside;
    // A fill of the next frame's target made before it.
    Drawable filled = 0;
    BoxRect filled_area;
    uint32_t filled_pixel = 0;
    // The composites of boxes kept by no slot, in this frame's order.
    std::deque<PixelRuns> composed;
    size_t composed_count = 0;
};

// A frame on target begins, drawing in damage; and ends (nothing is known).
void known_frame_start(Drawable target, const Damage& damage);
void known_frame_end();

// Told of drawing on d: ignored unless d is the frame's target.
void known_fill(Drawable d, const BoxRect& r, unsigned long pixel);
void known_unknown(Drawable d, const BoxRect& r);
// What gc's XFillRectangle of r painted; unknown unless it draws plain
// (solid, copying every plane), as Xlib's copy of its values tells.
void known_gc_fill(Display* display, Drawable d, GC gc, const BoxRect& r);
// What gc's XDrawRectangle of r's edges (its last row and column inside it)
// painted: those rows and columns in the foreground for a plain solid line
// at most 1 wide with mitred joins; else unknown around them.
void known_gc_outline(Display* display, Drawable d, GC gc, const BoxRect& r);
// d was filled with pixel over r before a frame drew on it: the next frame on
// d starts from that.
void known_filled_before_frame(Drawable d, const BoxRect& r, unsigned long pixel);
// A composite's runs, drawn on d; they stay as they are until the frame ends.
void known_painted(Drawable d, const PixelRuns& runs);
// Storage for the runs of a composite no slot keeps, valid until the frame
// ends.
PixelRuns& known_frame_runs();

// The pixels under r as far as known, row-major: known[i] is 1 where
// pixels[i] holds what the target shows.
void known_under(const BoxRect& r, std::vector<uint32_t>& pixels, std::vector<uint8_t>& known);
