#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/damage.h"

// The clip a frame set on the drawing widget's GC, kept where a widget can
// reach it: a GC holds one clip, and Xlib can neither read it back nor
// intersect two.

// The frame's clip for the next widget: the damage where it meets the
// widget's extent (none left draws nothing); none when the damage holds all
// of the extent.
void set_frame_clip(Display* display, GC gc, const Damage& damage, const BoxRect& extent);

// No frame clip: the widget draws unclipped, as in the reference frame.
void clear_frame_clip(Display* display, GC gc);

// Clips gc to r within the frame's clip: each of its rectangles cut to r, the
// empty ones dropped (none left draws nothing); r alone without a frame clip.
void clip_within(Display* display, GC gc, const BoxRect& r);

// Back to the frame's clip: its rectangles again, or no clip.
void restore_frame_clip(Display* display, GC gc);

// The frame's clip rectangles into out; false (out empty) when it has none.
bool frame_clip_rects(std::vector<BoxRect>& out);
