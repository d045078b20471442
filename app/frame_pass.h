#pragma once

#include <X11/Xlib.h>

// Draws a frame of the main window; nothing before the window exists. Only
// the damage is drawn again: the drawn extents, old and new, of the widgets
// whose fingerprint changed; unless the frame shortcuts are off, and then
// every widget is.
void render_all();

// The next frame draws everything, composing every shaded box anew: after a
// size change.
void invalidate_frame();

// Part of the window was exposed and no back buffer repaired it: the next
// frame draws every widget again, keeping the composites it can.
void frame_exposed();

// The reference frame drawn into d, a pixmap of width x height, for a
// capture that must not depend on what covers the window (Immediate mode
// keeps no copy of it); the widgets draw into the window again afterwards,
// and the next frame there is whole. The caller holds the display lock.
void draw_frame_into(Drawable d, int width, int height);
