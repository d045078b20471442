#pragma once

#include <X11/Xlib.h>

#include "app/window_layout.h"
#include "toolkit/render/box_rect.h"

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

// Clears r to the background.
void clear(const Canvas& c, const BoxRect& r);

struct Clears {
    BoxRect areas[slot_count + 4];
    int count = 0;
    void add(const BoxRect& r)
    {
        if (!r.empty())
            areas[count++] = r;
    }
};

// What the reference frame clears. The classic look: the boxes of the widgets
// whose content changes between frames (the status, cumulative and footer
// labels, which paint no background, and the rows entry). The rounded look,
// whose shaded images are composed over the pixels under them: everything but
// the graph and the table, which paint their own, and the graph's corners.
Clears reference_clears();
