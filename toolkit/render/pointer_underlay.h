#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/box_rect.h"

// Called by a graph's draw before its pointer marks: when the frame wants it,
// area of d (what the marks may cover) is copied into the underlay, which is
// then valid; otherwise the underlay no longer holds what d shows.
void keep_pointer_underlay(Display* display, Drawable d, const BoxRect& area);

// Copies the underlay back onto its drawable inside r.
void restore_pointer_underlay(Display* display, const BoxRect& r);

// Frees the underlay's pixmap; it is no longer valid.
void free_pointer_underlay(Display* display);
