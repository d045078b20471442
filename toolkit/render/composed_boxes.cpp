#include "toolkit/render/composed_boxes.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include "toolkit/render/display_close.h"
#include "toolkit/render/fingerprint.h"
#include "toolkit/render/pixel_index.h"

const BoxContext* box_context = nullptr;
BoxExtent drawn_box_extent;

namespace {

// One box at one place: its composite and the mask of the pixels it paints,
// both on the server, and a GC clipped by the mask. They live until the
// connection closes; a slot whose inputs change is composed again into the
// same pixmaps.
struct ComposedSlot {
    uint64_t key = 0;
    Pixmap pixels = 0;
    Pixmap mask = 0;
    // The server turns a clip mask into a region when it is set: set once per
    // composition, not once per copy. No GraphicsExpose or NoExpose is asked
    // for: nothing can be missing from a pixmap of ours.
    GC through_mask = nullptr;
    int width = 0;
    int height = 0;
    ShadedBoxSpec spec;
    BoxRect ink;
};

using SlotPlace = std::tuple<Display*, Drawable, int, int, int, int>;

std::map<SlotPlace, ComposedSlot>& slots()
{
    static auto* all = new std::map<SlotPlace, ComposedSlot>;
    return *all;
}

// The slots' pixmaps go with their connection; their GCs are freed here.
void forget_slots_of(Display* display)
{
    auto& all = slots();
    for (auto it = all.begin(); it != all.end();) {
        if (std::get<0>(it->first) != display) {
            ++it;
            continue;
        }
        if (it->second.through_mask)
            XFreeGC(display, it->second.through_mask);
        it = all.erase(it);
    }
}

ComposedSlot& slot_at(const SlotPlace& place)
{
    const auto found = slots().find(place);
    if (found != slots().end())
        return found->second;
    when_display_closes(std::get<0>(place), forget_slots_of);
    return slots()[place];
}

// The pixels whose alpha is above 0, in image coordinates.
BoxRect ink_of(const ShadedBoxImage& img)
{
    BoxRect ink{img.width, img.height, 0, 0};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixels[pixel_index(x, y, img.width)] >> 24) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.xe = std::max(ink.xe, x + 1);
                ink.ye = std::max(ink.ye, y + 1);
            }
    return ink;
}

// A 1-bit pixmap set where the image paints (alpha above 0): copying through
// it changes exactly the pixels the read-back path changes.
Pixmap paint_mask(Display* display, const ShadedBoxImage& img)
{
    const int stride = (img.width + 7) / 8;
    std::vector<char> bits(static_cast<size_t>(stride) * static_cast<size_t>(img.height), 0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixels[pixel_index(x, y, img.width)] >> 24)
                bits[pixel_index(x / 8, y, stride)] |= static_cast<char>(1 << (x % 8));
    return XCreateBitmapFromData(display, DefaultRootWindow(display), bits.data(), static_cast<unsigned>(img.width),
                                 static_cast<unsigned>(img.height));
}

uint64_t slot_key(const ShadedBoxSpec& spec, const BoxContext& ctx, int x1, int y1, const BoxRect& painted)
{
    Fingerprint f;
    f.add(spec.width).add(spec.height).add(spec.radius).add(spec.border_width).add(spec.shadow_offset_y);
    f.add(spec.shadow_blur).add(spec.shadow_alpha).add(spec.top).add(spec.bottom).add(spec.border);
    f.add(spec.background).add(x1).add(y1).add(ctx.drawable).add(ctx.width).add(ctx.height);
    f.add(ctx.under ? ctx.under(painted.x0, painted.y0, painted.xe, painted.ye) : 0);
    return f.value;
}

// Reads back and composes the visible part into the slot's pixmap. The slot's
// pixmaps and GC are made on the root window: the drawable may be gone.
bool compose_into_slot(Display* display, Drawable d, GC gc, const ShadedBoxImage& img, ComposedSlot& slot,
                       const BoxRect& v, int ox, int oy)
{
    static std::vector<uint32_t> out;
    if (!compose_over_drawable(display, d, img, v, ox, oy, out))
        return false;
    if (slot.pixels && (slot.width != img.width || slot.height != img.height)) {
        XFreePixmap(display, slot.pixels);
        slot.pixels = 0;
    }
    if (!slot.pixels) {
        const int screen = DefaultScreen(display);
        slot.pixels =
            XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(img.width),
                          static_cast<unsigned>(img.height), static_cast<unsigned>(DefaultDepth(display, screen)));
        slot.width = img.width;
        slot.height = img.height;
    }
    if (slot.mask)
        XFreePixmap(display, slot.mask);
    slot.mask = paint_mask(display, img);
    if (slot.through_mask) {
        XSetClipMask(display, slot.through_mask, slot.mask);
    } else {
        XGCValues values{};
        values.graphics_exposures = False;
        values.clip_mask = slot.mask;
        slot.through_mask = XCreateGC(display, DefaultRootWindow(display), GCGraphicsExposures | GCClipMask, &values);
    }
    return put_words(display, slot.pixels, gc, out, v.x0 - ox, v.y0 - oy, v.width(), v.height());
}

void add_extent(const BoxRect& r, uint64_t key)
{
    BoxExtent& e = drawn_box_extent;
    e.digest = Fingerprint().add(e.digest).add(key).value;
    if (r.empty())
        return;
    if (!e.any)
        e = BoxExtent{true, r.x0, r.y0, r.xe, r.ye, e.digest};
    e.x0 = std::min(e.x0, r.x0);
    e.y0 = std::min(e.y0, r.y0);
    e.x1 = std::max(e.x1, r.xe);
    e.y1 = std::max(e.y1, r.ye);
}

} // namespace

bool draw_composed_box(Display* display, Drawable d, GC gc, const ShadedBoxSpec& spec, const ShadedBoxImage& img,
                       int x1, int y1, int x2, int y2)
{
    const BoxContext& ctx = *box_context;
    const int ox = x1 - img.margin;
    const int oy = y1 - img.margin;
    // The window's size is known from its ConfigureNotify: no GetGeometry.
    const BoxRect v = visible_part(img, ox, oy, ctx.width, ctx.height);
    if (v.empty())
        return true;
    ComposedSlot& slot = slot_at(SlotPlace{display, d, x1, y1, x2, y2});
    // The painted extent depends on the box's own inputs alone: scanned once
    // for each set of them.
    if (!(slot.spec == spec) || !slot.pixels) {
        slot.spec = spec;
        slot.ink = ink_of(img);
        slot.key = 0;
    }
    const BoxRect& ink = slot.ink;
    const BoxRect painted = intersect(v, BoxRect{ox + ink.x0, oy + ink.y0, ox + ink.xe, oy + ink.ye});
    const uint64_t key = slot_key(spec, ctx, x1, y1, painted);
    // Same inputs, same pixels under it: no GetImage, no PutImage, only a copy.
    BoxRect copied = painted;
    if (!slot.pixels || slot.key != key) {
        slot.key = 0;
        if (!compose_into_slot(display, d, gc, img, slot, v, ox, oy))
            return false;
        slot.key = key;
    } else if (ctx.keep_outside) {
        copied = intersect(painted, ctx.inside);
    }
    add_extent(painted, key);
    if (copied.empty())
        return true;
    XSetClipOrigin(display, slot.through_mask, ox, oy);
    XCopyArea(display, slot.pixels, d, slot.through_mask, copied.x0 - ox, copied.y0 - oy,
              static_cast<unsigned>(copied.width()), static_cast<unsigned>(copied.height()), copied.x0, copied.y0);
    return true;
}

void forget_composed_boxes()
{
    for (auto& [place, slot] : slots())
        slot.key = 0;
}
