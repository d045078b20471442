/*
 * Holds the one global record of frame state and looks after the server resources it owns. Closing
 * frees the composites and the GC before emptying the record, while opening only replaces it.
 */
#include "toolkit/render/frame_record.h"

// Lives from the window's making to its closing.
FrameRecord frame_record;

// What an earlier record holds is not freed: its display may be closed already.
void open_frame_record(Display* display)
{
    frame_record = FrameRecord{};
    frame_record.display = display;
}

void free_composed_slot(Display* display, ComposedSlot& slot)
{
    // Without a display there is no connection to free on, so the slot just forgets its ids.
    if (!display) {
        slot = ComposedSlot{};
        return;
    }
    if (slot.pixels)
        XFreePixmap(display, slot.pixels);
    if (slot.mask)
        XFreePixmap(display, slot.mask);
    if (slot.through_mask)
        XFreeGC(display, slot.through_mask);
    slot = ComposedSlot{};
}

void close_frame_record()
{
    FrameRecord& r = frame_record;
    if (r.display) {
        for (auto& [place, slot] : r.composites)
            free_composed_slot(r.display, slot);
        if (r.quiet_gc)
            XFreeGC(r.display, r.quiet_gc);
    }
    // Leaves display null, so a second close frees nothing twice.
    r = FrameRecord{};
}

GC frame_quiet_gc(Display* display)
{
    FrameRecord& r = frame_record;
    // Pixmaps and GCs belong to one display, so the whole record is forgotten with the old one.
    if (r.display != display) {
        r = FrameRecord{};
        r.display = display;
    }
    if (!r.quiet_gc) {
        XGCValues values{};
        values.graphics_exposures = False;
        // A GC fits only drawables of the root and depth it was made for, here the default root
        // window's.
        r.quiet_gc = XCreateGC(display, DefaultRootWindow(display), GCGraphicsExposures, &values);
    }
    return r.quiet_gc;
}
