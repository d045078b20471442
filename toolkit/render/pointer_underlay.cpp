/*
 * Saves one area of a drawable in a server pixmap and copies parts of it back.
 * keep_pointer_underlay records the area and its source in frame_record.underlay, and
 * restore_pointer_underlay relies on both, so a keep must come first. The pixmap is reused from
 * one keep to the next while the size stays the same.
 */
#include "toolkit/render/pointer_underlay.h"

#include "toolkit/render/frame_record.h"

void keep_pointer_underlay(Display* display, Drawable d, const BoxRect& area)
{
    PointerUnderlay& u = frame_record.underlay;
    // Cleared first, so the early return leaves the underlay invalid even while a pixmap is still
    // held.
    u.valid = false;
    if (!u.wanted || area.empty())
        return;
    if (u.pixmap && (u.width != area.width() || u.height != area.height()))
        free_pointer_underlay(display);
    if (!u.pixmap) {
        u.pixmap = XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(area.width()),
                                 static_cast<unsigned>(area.height()),
                                 static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))));
        u.width = area.width();
        u.height = area.height();
    }
    XCopyArea(display, d, u.pixmap, frame_quiet_gc(display), area.x0, area.y0, static_cast<unsigned>(area.width()),
              static_cast<unsigned>(area.height()), 0, 0);
    u.area = area;
    u.source = d;
    u.valid = true;
}

void restore_pointer_underlay(Display* display, const BoxRect& r)
{
    const PointerUnderlay& u = frame_record.underlay;
    const BoxRect c = intersect(r, u.area);
    if (c.empty())
        return;
    // The pixmap's origin is the area's corner: with the area at (100, 50) and c at (110, 60), the
    // copy reads from (10, 10).
    XCopyArea(display, u.pixmap, u.source, frame_quiet_gc(display), c.x0 - u.area.x0, c.y0 - u.area.y0,
              static_cast<unsigned>(c.width()), static_cast<unsigned>(c.height()), c.x0, c.y0);
}

void free_pointer_underlay(Display* display)
{
    PointerUnderlay& u = frame_record.underlay;
    if (u.pixmap && display)
        XFreePixmap(display, u.pixmap);
    // Done even without a display, and clears wanted along with the rest.
    u = PointerUnderlay{};
}
