/*
 * Sends a frame's clip to the drawing widget's GC and keeps a copy in frame_record.clip, which the
 * later calls work from. set_frame_clip or clear_frame_clip settles that clip for a widget;
 * clip_within then narrows what the GC holds for a while, and restore_frame_clip puts the kept
 * clip back.
 */
#include "toolkit/render/frame_clip.h"

#include "toolkit/render/frame_record.h"
#include "toolkit/render/x_rectangle.h"

namespace {

void apply(Display* display, GC gc, const std::vector<XRectangle>& rects)
{
    // This GC is about to hold rectangles: were it still noted as unclipped, the next unclip would
    // skip its request and leave them in force.
    if (frame_record.clip.unclipped == gc)
        frame_record.clip.unclipped = nullptr;
    XSetClipRectangles(display, gc, 0, 0, const_cast<XRectangle*>(rects.data()), static_cast<int>(rects.size()),
                       Unsorted);
}

void unclip(Display* display, GC gc)
{
    if (frame_record.clip.unclipped == gc)
        return;
    XSetClipMask(display, gc, None);
    frame_record.clip.unclipped = gc;
}

} // namespace

void set_frame_clip(Display* display, GC gc, const Damage& damage, const BoxRect& extent)
{
    // A widget paints only within its extent: inside the damage it needs no clip.
    if (damage.covers(extent)) {
        clear_frame_clip(display, gc);
        return;
    }
    FrameClip& c = frame_record.clip;
    c.clipped = true;
    c.rects.clear();
    for (const BoxRect& d : damage.rects) {
        const BoxRect r = intersect(d, extent);
        if (!r.empty())
            c.rects.push_back(x_rectangle(r));
    }
    apply(display, gc, c.rects);
}

void clear_frame_clip(Display* display, GC gc)
{
    frame_record.clip.clipped = false;
    unclip(display, gc);
}

void clip_within(Display* display, GC gc, const BoxRect& r)
{
    FrameClip& c = frame_record.clip;
    c.within.clear();
    if (!c.clipped) {
        if (!r.empty())
            c.within.push_back(x_rectangle(r));
        apply(display, gc, c.within);
        return;
    }
    // The cuts go to c.within and c.rects stays whole, for restore_frame_clip to send again. A
    // frame rectangle spanning x 0..10 cut to an r spanning 5..20 leaves 5..10.
    for (const XRectangle& f : c.rects) {
        const BoxRect cut = intersect(box_of(f), r);
        if (!cut.empty())
            c.within.push_back(x_rectangle(cut));
    }
    apply(display, gc, c.within);
}

void restore_frame_clip(Display* display, GC gc)
{
    const FrameClip& c = frame_record.clip;
    if (c.clipped)
        apply(display, gc, c.rects);
    else
        unclip(display, gc);
}

bool frame_clip_rects(std::vector<BoxRect>& out)
{
    const FrameClip& c = frame_record.clip;
    out.clear();
    if (!c.clipped)
        return false;
    for (const XRectangle& r : c.rects)
        out.push_back(box_of(r));
    return true;
}
