#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/box_rect.h"

// The clip a frame set on the drawing widget's GC, kept where a widget can
// reach it: a GC holds one clip, and Xlib can neither read it back nor
// intersect two.

// The frame's clip for the next widget: these rectangles, or none (n < 0:
// the widget draws unclipped, as in the reference frame).
void set_frame_clip(Display* display, GC gc, const XRectangle* rects, int n);

// Clips gc to r within the frame's clip: each of its rectangles cut to r, the
// empty ones dropped (none left draws nothing); r alone without a frame clip.
void clip_within(Display* display, GC gc, const BoxRect& r);

// Back to the frame's clip: its rectangles again, or no clip.
void restore_frame_clip(Display* display, GC gc);
