#pragma once

#include <X11/Xlib.h>

#include "app/canvas.h"
#include "app/window_layout.h"
#include "toolkit/render/box_rect.h"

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
