#include "toolkit/render/composed_boxes.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "toolkit/render/box_compose.h"
#include "toolkit/render/fingerprint.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/pixel_index.h"
#include "toolkit/render/x_rectangle.h"

namespace {

// The pixels whose alpha is above 0, in image coordinates.
BoxRect ink_of(const ShadedBoxImage& img)
{
    BoxRect ink{img.width, img.height, 0, 0};
    for (int y = 0; y < img.height; ++y) {
        const uint32_t* row = img.pixels.data() + pixel_index(0, y, img.width);
        int x0 = 0;
        int xe = img.width;
        while (x0 < xe && !(row[x0] >> 24))
            ++x0;
        while (xe > x0 && !(row[xe - 1] >> 24))
            --xe;
        if (x0 == xe)
            continue;
        ink = BoxRect{std::min(ink.x0, x0), std::min(ink.y0, y), std::max(ink.xe, xe), y + 1};
    }
    return ink;
}

// Where the image paints (alpha above 0), in image coordinates: each row's
// runs, merged with the same run in the rows below. Copying through them as
// a clip changes exactly the pixels the read-back path changes; they cost a
// few bytes a row where a mask would cost a bit a pixel, and a 1-bit pixmap
// would have Xlib look for a cursor library, with round trips.
std::vector<XRectangle> paint_rects(const ShadedBoxImage& img)
{
    std::vector<BoxRect> rects;
    std::vector<size_t> open;
    std::vector<size_t> next;
    for (int y = 0; y < img.height; ++y) {
        const uint32_t* row = img.pixels.data() + pixel_index(0, y, img.width);
        next.clear();
        for (int x = 0; x < img.width;) {
            if (!(row[x] >> 24)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < img.width && row[end] >> 24)
                ++end;
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](size_t i) { return rects[i].x0 == x && rects[i].xe == end; });
            if (above != open.end()) {
                rects[*above].ye = y + 1;
                next.push_back(*above);
            } else {
                next.push_back(rects.size());
                rects.push_back(BoxRect{x, y, end, y + 1});
            }
            x = end;
        }
        open.swap(next);
    }
    std::vector<XRectangle> out;
    for (const BoxRect& r : rects)
        out.push_back(x_rectangle(r));
    return out;
}

// The kept composites drawn under the slot's pixels before it, by their keys:
// the boxes of earlier widgets, and its own widget's earlier boxes, each as
// its widget's latest draw left it. False when one of them was drawn without
// being kept: what it left cannot be named.
bool composites_under(const ComposedSlot& self, Fingerprint& f)
{
    const FrameRecord& r = frame_record;
    for (const auto& [place, s] : r.composites) {
        if (&s == &self || s.widget < 0 || !overlap(s.painted, self.painted))
            continue;
        const bool earlier = s.widget < self.widget || (s.widget == self.widget && s.sequence < self.sequence);
        if (!earlier || s.stamp != r.draws[static_cast<size_t>(s.widget)])
            continue;
        if (s.key == 0)
            return false;
        f.add(s.key);
    }
    return true;
}

// Its inputs and what lies under it; 0 when that cannot be known.
uint64_t slot_key(const ShadedBoxSpec& spec, const BoxContext& ctx, int x1, int y1, const ComposedSlot& slot)
{
    Fingerprint f;
    f.add(spec.width).add(spec.height).add(spec.radius).add(spec.border_width).add(spec.shadow_offset_y);
    f.add(spec.shadow_blur).add(spec.shadow_alpha).add(spec.top).add(spec.bottom).add(spec.border);
    f.add(spec.background).add(x1).add(y1).add(ctx.drawable).add(ctx.width).add(ctx.height);
    f.add(ctx.under ? ctx.under(slot.painted) : 0);
    return composites_under(slot, f) ? f.value | 1 : 0;
}

// The slot's pixmap, made on the root window (the drawable may be gone) at
// the image's size.
void prepare_pixels(Display* display, const ShadedBoxImage& img, ComposedSlot& slot)
{
    if (slot.pixels && (slot.width != img.width || slot.height != img.height)) {
        XFreePixmap(display, slot.pixels);
        slot.pixels = 0;
    }
    if (slot.pixels)
        return;
    const int screen = DefaultScreen(display);
    slot.pixels =
        XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(img.width),
                      static_cast<unsigned>(img.height), static_cast<unsigned>(DefaultDepth(display, screen)));
    slot.width = img.width;
    slot.height = img.height;
}

// The GC that copies through the pixels the slot's image paints, clipped to
// them when a composite is first copied: a box composed anew each time never
// needs it.
void prepare_clip(Display* display, const ShadedBoxImage& img, ComposedSlot& slot)
{
    if (slot.clipped)
        return;
    if (!slot.through_paint) {
        XGCValues values{};
        values.graphics_exposures = False;
        slot.through_paint = XCreateGC(display, DefaultRootWindow(display), GCGraphicsExposures, &values);
    }
    std::vector<XRectangle> rects = paint_rects(img);
    XSetClipRectangles(display, slot.through_paint, 0, 0, rects.data(), static_cast<int>(rects.size()), Unsorted);
    slot.clipped = true;
}

// Composes the visible part v over what lies under it (read back where this
// side does not know it), draws it on d and into the slot, with the quiet GC
// (the frame's GC is clipped to the damage, which holds v), and tells the
// frame's known pixels. The back buffer holds all it is given: the box is
// drawn there and the slot copied from it on the server. A window may be
// covered: the box is drawn into the slot and copied from there onto the
// window through the slot's clip.
bool compose_into_slot(Display* display, Drawable d, const ShadedBoxImage& img, ComposedSlot& slot, const BoxRect& v,
                       int ox, int oy, const BoxRect& straight)
{
    PaintedPixels p;
    p.v = v;
    if (!compose_over_known(display, d, img, ox, oy, nullptr, p))
        return false;
    prepare_pixels(display, img, slot);
    GC quiet = frame_quiet_gc(display);
    keep_runs(p, slot.composite);
    known_painted(d, slot.composite);
    const unsigned w = static_cast<unsigned>(v.width());
    const unsigned h = static_cast<unsigned>(v.height());
    if (d == frame_record.buffer.pixmap) {
        draw_painted(display, d, quiet, p, straight, 0, 0, true);
        XCopyArea(display, d, slot.pixels, quiet, v.x0, v.y0, w, h, v.x0 - ox, v.y0 - oy);
        return true;
    }
    draw_painted(display, slot.pixels, quiet, p, straight, -ox, -oy, true);
    prepare_clip(display, img, slot);
    XSetClipOrigin(display, slot.through_paint, ox, oy);
    XCopyArea(display, slot.pixels, d, slot.through_paint, v.x0 - ox, v.y0 - oy, w, h, v.x0, v.y0);
    return true;
}

// The painted pixels inside the damage, through the clip: it clips the
// copy, so the damage cuts its rectangles.
void copy_within(Display* display, Drawable d, const ShadedBoxImage& img, ComposedSlot& slot, const Damage& damage,
                 int ox, int oy)
{
    prepare_clip(display, img, slot);
    known_painted(d, slot.composite);
    XSetClipOrigin(display, slot.through_paint, ox, oy);
    for (const BoxRect& r : damage.rects) {
        const BoxRect c = intersect(slot.painted, r);
        if (!c.empty())
            XCopyArea(display, slot.pixels, d, slot.through_paint, c.x0 - ox, c.y0 - oy,
                      static_cast<unsigned>(c.width()), static_cast<unsigned>(c.height()), c.x0, c.y0);
    }
}

} // namespace

bool draw_composed_box(Display* display, Drawable d, const ShadedBoxSpec& spec, const ShadedBoxImage& img, int x1,
                       int y1, int x2, int y2)
{
    const BoxContext& ctx = *frame_record.box_context;
    const int ox = x1 - img.margin;
    const int oy = y1 - img.margin;
    // The window's size is known from its ConfigureNotify: no GetGeometry.
    const BoxRect v = visible_part(img, ox, oy, ctx.width, ctx.height);
    if (v.empty())
        return true;
    ComposedSlot& slot = frame_record.composites[BoxPlace{d, x1, y1, x2, y2}];
    // The painted extent depends on the box's own inputs alone: scanned once
    // for each set of them.
    if (!(slot.spec == spec) || !slot.pixels) {
        slot.spec = spec;
        slot.ink = ink_of(img);
        slot.key = 0;
        slot.clipped = false;
    }
    slot.painted = intersect(v, BoxRect{ox + slot.ink.x0, oy + slot.ink.y0, ox + slot.ink.xe, oy + slot.ink.ye});
    slot.widget = ctx.widget;
    slot.sequence = frame_record.boxes_drawn++;
    slot.stamp = frame_record.draws[static_cast<size_t>(ctx.widget)];
    // Outside the damage it stays as the widget's last draw left it.
    if (!ctx.damage->meets(v))
        return true;
    const uint64_t key = slot_key(spec, ctx, x1, y1, slot);
    if (key == 0 || slot.key != key) {
        // Pixels outside the damage are last frame's, this box's shadow
        // among them: composed over them, the composite would be wrong there.
        slot.key = 0;
        if (key == 0 || !ctx.damage->covers(v) ||
            !compose_into_slot(display, d, img, slot, v, ox, oy, straight_part(spec, x1, y1)))
            return false;
        slot.key = key;
        return true;
    }
    copy_within(display, d, img, slot, *ctx.damage, ox, oy);
    return true;
}

BoxRect composites_painted_by(int widget)
{
    const FrameRecord& r = frame_record;
    BoxRect area;
    for (const auto& [place, s] : r.composites)
        if (s.widget == widget && s.stamp == r.draws[static_cast<size_t>(widget)])
            area = unite(area, s.painted);
    return area;
}
