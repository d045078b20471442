#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>

#include "toolkit/render/box_compose.h"
#include "toolkit/render/shaded_box_cache.h"

// What the frame knows while a widget draws into a window: the window, its
// size, and a digest of what this frame has drawn so far under a rectangle.
// With it, a shaded box whose inputs and under-pixels digest as before is
// copied from the composite kept on the server, through a mask of the pixels
// it paints; otherwise it is read back and composed, and the composite kept.
struct BoxContext {
    Drawable drawable = 0;
    int width = 0;
    int height = 0;
    std::function<uint64_t(int x0, int y0, int x1, int y1)> under;
    // A box whose composite is the one copied last frame is copied only within
    // inside when keep_outside is set: the frame left its other pixels alone.
    bool keep_outside = false;
    BoxRect inside{};
};

// Set by the frame pass around each widget's draw; null otherwise (every box
// is then read back and composed, as the reference path does).
extern const BoxContext* box_context;

// The union of the painted extents (alpha above 0) of the boxes drawn since
// the caller last reset it, in drawable coordinates, and a digest of those
// boxes' inputs: what later boxes composed over them depend on.
struct BoxExtent {
    bool any = false;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    uint64_t digest = 0;
};
extern BoxExtent drawn_box_extent;

// Draws img, the rasterised box of spec, for the box x1..y2 (its margin around
// it); false when the pixels under it cannot be read back.
bool draw_composed_box(Display* display, Drawable d, GC gc, const ShadedBoxSpec& spec, const ShadedBoxImage& img,
                       int x1, int y1, int x2, int y2);

// Every kept composite is composed again at its next use.
void forget_composed_boxes();
