#include "toolkit/render/frame_record.h"

#include <cassert>

#include "toolkit/render/display_close.h"
#include "toolkit/render/display_lock.h"
#include "toolkit/render/pointer_underlay.h"

// Lives from the window's making to its closing.
FrameRecord frame_record;

namespace {

// A display closed before its record: nothing on it can be freed any more, and
// a later connection may get its address.
void forget_record(Display* display)
{
    if (frame_record.display == display)
        frame_record = FrameRecord{};
}

} // namespace

// What an earlier record holds is not freed: its display may be closed already.
void open_frame_record(Display* display)
{
    const DisplayLock lock(display);
    frame_record = FrameRecord{};
    frame_record.display = display;
    when_display_closes(display, forget_record);
}

void free_composed_slot(Display* display, ComposedSlot& slot)
{
    if (!display) {
        slot = ComposedSlot{};
        return;
    }
    if (slot.pixels)
        XFreePixmap(display, slot.pixels);
    if (slot.through_paint)
        XFreeGC(display, slot.through_paint);
    slot = ComposedSlot{};
}

void forget_frame()
{
    FrameRecord& r = frame_record;
    r.memory.valid = false;
    for (auto& [place, slot] : r.composites)
        free_composed_slot(r.display, slot);
    r.composites.clear();
    free_pointer_underlay(r.display);
}

void close_frame_record()
{
    FrameRecord& r = frame_record;
    if (!r.display) {
        r = FrameRecord{};
        return;
    }
    const DisplayLock lock(r.display);
    forget_frame();
    close_tiles(r.display);
    if (r.quiet_gc)
        XFreeGC(r.display, r.quiet_gc);
    if (r.buffer.pixmap)
        XFreePixmap(r.display, r.buffer.pixmap);
    r = FrameRecord{};
}

GC frame_quiet_gc(Display* display)
{
    FrameRecord& r = frame_record;
    assert(display == r.display && "draws on the display of an open frame record");
    if (!r.quiet_gc) {
        XGCValues values{};
        values.graphics_exposures = False;
        r.quiet_gc = XCreateGC(display, DefaultRootWindow(display), GCGraphicsExposures, &values);
    }
    return r.quiet_gc;
}
