#include "toolkit/render/shaded_box.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/render/box_compose.h"
#include "toolkit/render/composed_boxes.h"
#include "toolkit/render/frame_clip.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/pixel_format.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/render/shaded_box_cache.h"
#include "toolkit/render/shaded_box_raster.h"

namespace {

// Shaded where the blend can read and write the visual's channels.
bool blendable(Display* display)
{
    PixelFormat format;
    return pixel_format_of(display, format);
}

// The reference points into the shared cache and ends when a later store empties it, so use it
// within the draw and do not keep it.
const ShadedBoxImage& cached_image(const ShadedBoxSpec& spec)
{
    ShadedBoxCache& cache = shaded_box_cache();
    auto it = cache.find(spec);
    if (it != cache.end())
        return it->second;
    return shaded_box_cache_store(spec, render_shaded_box_argb(spec));
}

// The box without its shadow, blended over the rounded look's background:
// drawn where what lies under it cannot be read.
bool put_flat(Display* display, Drawable d, GC gc, const ShadedBoxSpec& spec, int ox, int oy)
{
    ShadedBoxImage flat = render_shaded_box_opaque(spec);
    PixelFormat format;
    if (pixel_format_of(display, format) && !format.direct)
        for (uint32_t& p : flat.pixels)
            p = format.from_rgb8(p);
    return put_words(display, d, gc, flat.pixels, ox, oy, flat.width, flat.height);
}

// The pixels under the box, w x h the drawable's size, read back and composed
// on this side, the result put back through gc.
bool compose_read_back(Display* display, Drawable d, GC gc, const ShadedBoxSpec& spec, const ShadedBoxImage& img,
                       int ox, int oy, int w, int h)
{
    const BoxRect v = visible_part(img, ox, oy, w, h);
    if (v.empty())
        return true;
    // Kept between boxes, so a frame allocates no new buffer.
    std::vector<uint32_t>& out = frame_record.scratch.words;
    if (compose_over_drawable(display, d, img, v, ox, oy, out))
        return put_words(display, d, gc, out, v.x0, v.y0, v.width(), v.height());
    return put_flat(display, d, gc, spec, ox, oy);
}

// In a frame: composed over what the frame knows lies under the box (the rest
// read back), drawn where its image paints within the frame's clip (or its
// damage), and told to the frame's known pixels.
bool compose_in_frame(Display* display, Drawable d, GC gc, const ShadedBoxSpec& spec, const ShadedBoxImage& img, int ox,
                      int oy, const BoxContext& frame)
{
    PaintedPixels p;
    p.v = visible_part(img, ox, oy, frame.width, frame.height);
    if (p.v.empty())
        return true;
    // The frame's clip is its damage where it meets the widget's extent.
    std::vector<BoxRect>& allowed = frame_record.scratch.allowed;
    if (!frame_clip_rects(allowed))
        allowed = frame.damage->rects;
    if (!compose_over_known(display, d, img, ox, oy, &allowed, p))
        return put_flat(display, d, gc, spec, ox, oy);
    draw_painted(display, d, frame_quiet_gc(display), p, straight_part(spec, ox + img.margin, oy + img.margin), 0, 0,
                 d == frame_record.buffer.pixmap);
    PixelRuns& runs = known_frame_runs();
    keep_runs(p, runs);
    known_painted(d, runs);
    return true;
}

// The reference path: the drawable's size from the server.
bool draw_read_back(Display* display, Drawable d, GC gc, const ShadedBoxSpec& spec, const ShadedBoxImage& img, int ox,
                    int oy)
{
    Window root;
    int gx = 0;
    int gy = 0;
    unsigned dw = 0;
    unsigned dh = 0;
    unsigned bw = 0;
    unsigned depth = 0;
    // A round trip to the server for each box, which the frame's context spares.
    if (!XGetGeometry(display, d, &root, &gx, &gy, &dw, &dh, &bw, &depth))
        return false;
    return compose_read_back(display, d, gc, spec, img, ox, oy, static_cast<int>(dw), static_cast<int>(dh));
}

} // namespace

bool draw_shaded_box(Display* display, Drawable d, GC gc, int x1, int y1, int x2, int y2, int radius, const Rgb& top,
                     const Rgb& bottom, const Rgb& border, double shadow_strength, const Rgb* background)
{
    const int width = x2 - x1;
    const int height = y2 - y1;
    if (width <= 2 || height <= 2 || !blendable(display))
        return false;
    ShadedBoxSpec spec;
    spec.width = width;
    spec.height = height;
    spec.radius = std::min(radius, std::min(width, height) / 2);
    spec.border_width = rounded_look.shade_border_width;
    spec.shadow_offset_y = rounded_look.shadow_offset_y;
    spec.shadow_blur = rounded_look.shadow_blur;
    spec.shadow_alpha = shadow_strength * rounded_look.shadow_strength;
    spec.top = top;
    spec.bottom = bottom;
    spec.border = border;
    spec.background = background ? *background : rounded_look.background;
    const ShadedBoxImage& img = cached_image(spec);
    const BoxContext* frame = frame_record.box_context;
    if (!frame || frame->drawable != d)
        return draw_read_back(display, d, gc, spec, img, x1 - img.margin, y1 - img.margin);
    return draw_composed_box(display, d, spec, img, x1, y1, x2, y2) ||
           compose_in_frame(display, d, gc, spec, img, x1 - img.margin, y1 - img.margin, *frame);
}
