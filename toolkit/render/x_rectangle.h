#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/box_rect.h"

// A rectangle by its edges as Xlib's rectangle, and back.
inline XRectangle x_rectangle(const BoxRect& r)
{
    return XRectangle{static_cast<short>(r.x0), static_cast<short>(r.y0), static_cast<unsigned short>(r.width()),
                      static_cast<unsigned short>(r.height())};
}

inline BoxRect box_of(const XRectangle& r)
{
    return BoxRect{r.x, r.y, r.x + r.width, r.y + r.height};
}
