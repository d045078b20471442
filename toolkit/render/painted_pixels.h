#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "toolkit/render/box_rect.h"

// What is done with a pixel: left as the target has it, drawn, or drawn if
// that saves bytes (it is what the target shows there already).
enum PaintMark : uint8_t { leave_pixel = 0, paint_pixel = 1, same_pixel = 2 };

// Pixels over v, row-major, in the display's format, and their marks.
struct PaintedPixels {
    BoxRect v;
    std::vector<uint32_t> words;
    std::vector<uint8_t> paint;
};

// Draws the pixels marked paint_pixel, and of those marked same_pixel what
// saves bytes, onto d moved by dx, dy, with gc (its foreground changes):
// where columns or rows repeat as fills stretched across them, elsewhere as
// fills of one colour or as an image, whichever sends fewer bytes. Each fill
// is one request per colour. Blocks sent as images are kept on the server
// as tiles when keep_tiles is set (d is a pixmap: a window may be covered),
// and a block a tile holds is copied from there; lines are spread as tiles,
// and where a block's pixels are mostly those of the lines beside it (a
// corner between a box's sides) or of a kept block of its size (the next
// box's corner over the last one's shadow), it is drawn from those and only
// the rest is sent as images.
// straight: where p's rows and columns are straight (a box's sides away
// from its corners), which the draw cuts along; empty when not known.
void draw_painted(Display* display, Drawable d, GC gc, const PaintedPixels& p, const BoxRect& straight, int dx, int dy,
                  bool keep_tiles);
