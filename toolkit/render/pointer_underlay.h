#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/box_rect.h"

// A copy of the back buffer's pixels under a graph's pointer marks, kept on
// the server while they are shown: a frame in which only the marks moved
// copies back what the old ones covered and draws the new ones, and the
// graph under them is not drawn again. Kept by the graph's whole draw that
// the frame asks it of (wanted), just before its marks.
struct PointerUnderlay {
    Pixmap pixmap = 0;
    int width = 0;
    int height = 0;
    BoxRect area;
    Drawable source = 0;
    bool wanted = false;
    bool valid = false;
};

// Called by a graph's draw before its pointer marks: when the frame wants it,
// area of d (what the marks may cover; empty while none are shown) is copied
// into the underlay, which is then valid; otherwise the underlay no longer
// holds what d shows.
void keep_pointer_underlay(Display* display, Drawable d, const BoxRect& area);

// Copies the underlay back onto its drawable inside r.
void restore_pointer_underlay(Display* display, const BoxRect& r);

// Frees the underlay's pixmap; it is no longer valid.
void free_pointer_underlay(Display* display);
