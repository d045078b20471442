#pragma once

#include <X11/Xlib.h>

#include "app/main_window.h"

// The frame as the Parts draw it, on the window: every clear, every widget,
// every shaded box read back and composed, and all of it copied into the back
// buffer. What the frame pass's frames are compared with.
void reference_frame(const AppWindow& app);

// The reference frame drawn into d, a pixmap of width x height, for a
// capture that must not depend on what covers the window (Immediate mode
// keeps no copy of it); the widgets draw into the window again afterwards,
// and the next frame there is whole. The caller holds the display lock.
void draw_frame_into(Drawable d, int width, int height);
