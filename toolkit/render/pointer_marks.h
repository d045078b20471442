#pragma once

#include "toolkit/render/box_rect.h"

// Where a graph's crosshair and read-out paint: its line across the plot,
// its line along it, and its read-out box; all empty while none is shown.
struct PointerMarks {
    BoxRect across;
    BoxRect along;
    BoxRect readout;
};
