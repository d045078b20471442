#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/shaded_box_cache.h"

// Draws img, the rasterised box of spec, for the box x1..y2 (its margin around
// it) within the frame's damage (frame_record.box_context): copied from the
// composite kept on the server when its inputs and what lies under it are as
// when it was composed; otherwise composed over the frame's known pixels
// (what they do not hold read back) and kept, when the damage holds all of
// it. False when neither: the caller then composes without keeping, which is
// right inside the damage only.
bool draw_composed_box(Display* display, Drawable d, const ShadedBoxSpec& spec, const ShadedBoxImage& img, int x1,
                       int y1, int x2, int y2);

// Where the shaded boxes of the widget at that place in the frame's order
// painted in its latest draw.
BoxRect composites_painted_by(int widget);
