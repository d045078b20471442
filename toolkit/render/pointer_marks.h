#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/box_rect.h"

// Where a graph's crosshair and read-out paint: its line across the plot,
// its line along it, and its read-out box; all empty while none is shown.
struct PointerMarks {
    BoxRect across;
    BoxRect along;
    BoxRect readout;
};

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
