#pragma once

#include <X11/Xlib.h>

// Where a frame draws: the window, which the server clears to its background,
// or a pixmap (the back buffer, or a capture's), filled with that background's
// pixel.
struct Canvas {
    Display* display = nullptr;
    Drawable drawable = 0;
    bool is_window = true;
    unsigned long background = 0;
    int width = 0;
    int height = 0;
};
