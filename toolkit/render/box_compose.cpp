#include "toolkit/render/box_compose.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "toolkit/render/known_pixels.h"
#include "toolkit/render/pixel_format.h"
#include "toolkit/render/pixel_index.h"

namespace {

uint32_t blend(uint32_t s, uint32_t b)
{
    const uint32_t a = s >> 24;
    if (a == 255)
        return s & 0xFFFFFFu;
    if (a == 0)
        return b & 0xFFFFFFu;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t sc = (s >> shift) & 0xFF;
        uint32_t bc = (b >> shift) & 0xFF;
        out |= ((sc * a + bc * (255 - a)) / 255) << shift;
    }
    return out;
}

// The read-back pixel: scanned directly in 32-bit LSBFirst images.
uint32_t read_back(XImage* image, int i, int j)
{
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
        uint32_t word;
        std::memcpy(&word, image->data + j * image->bytes_per_line + 4 * i, 4);
        return word;
    }
    return static_cast<uint32_t>(XGetPixel(image, i, j));
}

// Reading back costs a round trip and then about a word a pixel; a round
// trip costs about as much as this many pixels.
constexpr long round_trip_pixels = 16384;

long area(const BoxRect& r)
{
    return r.empty() ? 0 : static_cast<long>(r.width()) * r.height();
}

bool opaque(const ShadedBoxImage& img, int x, int y)
{
    return img.pixels[pixel_index(x, y, img.width)] >> 24 == 255;
}

bool row_opaque(const ShadedBoxImage& img, int y, int x0, int xe)
{
    for (int x = x0; x < xe; ++x)
        if (!opaque(img, x, y))
            return false;
    return true;
}

// A rectangle of the image, around its centre, that it paints opaque
// throughout (image coordinates): composed, those pixels are the image's
// own, whatever lies under them.
BoxRect opaque_core(const ShadedBoxImage& img)
{
    const int cx = img.width / 2;
    const int cy = img.height / 2;
    if (img.width <= 0 || img.height <= 0 || !opaque(img, cx, cy))
        return BoxRect{};
    BoxRect core{cx, cy, cx + 1, cy + 1};
    while (core.x0 > 0 && opaque(img, core.x0 - 1, cy))
        --core.x0;
    while (core.xe < img.width && opaque(img, core.xe, cy))
        ++core.xe;
    while (core.y0 > 0 && row_opaque(img, core.y0 - 1, core.x0, core.xe))
        --core.y0;
    while (core.ye < img.height && row_opaque(img, core.ye, core.x0, core.xe))
        ++core.ye;
    return core;
}

// The part of v (drawable coordinates) that needs no read-back: empty unless
// leaving it out saves more than the three more round trips around it cost.
BoxRect unread_core(const ShadedBoxImage& img, const BoxRect& v, int ox, int oy)
{
    if (area(v) <= 4 * round_trip_pixels)
        return BoxRect{};
    const BoxRect c = opaque_core(img);
    const BoxRect core = intersect(BoxRect{c.x0 + ox, c.y0 + oy, c.xe + ox, c.ye + oy}, v);
    return area(core) > 3 * round_trip_pixels ? core : BoxRect{};
}

// Row j of r in out, which holds v.
uint32_t* out_row(std::vector<uint32_t>& out, const BoxRect& v, const BoxRect& r, int j)
{
    return out.data() + pixel_index(r.x0 - v.x0, r.y0 - v.y0 + j, v.width());
}

// The blend of src over a pixel under it, as a pixel of the format.
uint32_t over(uint32_t src, uint32_t under, const PixelFormat& format)
{
    if (format.direct)
        return blend(src, under);
    return format.from_rgb8(blend(src, format.to_rgb8(under)));
}

// What d holds over r, or null when the server cannot give it.
XImage* read_rect(Display* display, Drawable d, const BoxRect& r)
{
    return XGetImage(display, d, r.x0, r.y0, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()),
                     AllPlanes, ZPixmap);
}

// img's pixels over r blended onto what d holds there, into out, as pixels
// of the format.
bool compose_read(Display* display, Drawable d, const ShadedBoxImage& img, const BoxRect& r, const BoxRect& v, int ox,
                  int oy, const PixelFormat& format, std::vector<uint32_t>& out)
{
    if (r.empty())
        return true;
    XImage* back = read_rect(display, d, r);
    if (!back)
        return false;
    for (int j = 0; j < r.height(); ++j) {
        const uint32_t* src = img.pixels.data() + pixel_index(r.x0 - ox, r.y0 - oy + j, img.width);
        uint32_t* dst = out_row(out, v, r, j);
        for (int i = 0; i < r.width(); ++i)
            dst[i] = over(src[i], read_back(back, i, j), format);
    }
    XDestroyImage(back);
    return true;
}

// The pixels p paints whose blend needs what lies under them and that this
// side does not know (inside need): read back from d, in one request.
bool read_unknown(Display* display, Drawable d, const ShadedBoxImage& img, int ox, int oy,
                  const std::vector<uint8_t>& known, const PixelFormat& format, const BoxRect& need, PaintedPixels& p)
{
    if (need.empty())
        return true;
    XImage* back = read_rect(display, d, need);
    if (!back)
        return false;
    const BoxRect& v = p.v;
    for (int y = need.y0; y < need.ye; ++y)
        for (int x = need.x0; x < need.xe; ++x) {
            const size_t at = pixel_index(x - v.x0, y - v.y0, v.width());
            if (p.paint[at] == paint_pixel && !known[at])
                p.words[at] = over(img.pixels[pixel_index(x - ox, y - oy, img.width)],
                                   read_back(back, x - need.x0, y - need.y0), format);
        }
    XDestroyImage(back);
    return true;
}

} // namespace

bool compose_over_known(Display* display, Drawable d, const ShadedBoxImage& img, int ox, int oy,
                        const std::vector<BoxRect>* allowed, PaintedPixels& p)
{
    PixelFormat format;
    if (!pixel_format_of(display, format))
        return false;
    const BoxRect& v = p.v;
    // Made for each box, not kept: a frame composes boxes rarely.
    std::vector<uint32_t> under;
    std::vector<uint8_t> known;
    known_under(v, under, known);
    p.paint.assign(static_cast<size_t>(area(v)), leave_pixel);
    p.words.assign(static_cast<size_t>(area(v)), 0);
    // Where the image paints nothing, a pixel known is drawn if that saves
    // bytes, one not known is left alone.
    BoxRect need{v.xe, v.ye, v.x0, v.y0};
    const auto compose = [&](const BoxRect& r) {
        for (int y = r.y0; y < r.ye; ++y) {
            const uint32_t* src = img.pixels.data() + pixel_index(r.x0 - ox, y - oy, img.width);
            const size_t row = pixel_index(r.x0 - v.x0, y - v.y0, v.width());
            for (int i = 0; i < r.width(); ++i) {
                const size_t at = row + static_cast<size_t>(i);
                const uint32_t alpha = src[i] >> 24;
                if (alpha == 0) {
                    if (known[at]) {
                        p.paint[at] = same_pixel;
                        p.words[at] = under[at];
                    }
                    continue;
                }
                p.paint[at] = paint_pixel;
                if (alpha == 255) {
                    p.words[at] = format.from_rgb8(src[i]);
                    continue;
                }
                if (known[at]) {
                    p.words[at] = over(src[i], under[at], format);
                    continue;
                }
                const int x = r.x0 + i;
                need = BoxRect{std::min(need.x0, x), std::min(need.y0, y), std::max(need.xe, x + 1),
                               std::max(need.ye, y + 1)};
            }
        }
    };
    if (!allowed)
        compose(v);
    else
        for (const BoxRect& r : *allowed)
            compose(intersect(r, v));
    return read_unknown(display, d, img, ox, oy, known, format, need, p);
}

BoxRect visible_part(const ShadedBoxImage& img, int ox, int oy, int w, int h)
{
    return intersect(BoxRect{ox, oy, ox + img.width, oy + img.height}, BoxRect{0, 0, w, h});
}

bool compose_over_drawable(Display* display, Drawable d, const ShadedBoxImage& img, const BoxRect& v, int ox, int oy,
                           std::vector<uint32_t>& out)
{
    PixelFormat format;
    if (!pixel_format_of(display, format))
        return false;
    out.resize(static_cast<size_t>(area(v)));
    const BoxRect core = unread_core(img, v, ox, oy);
    if (core.empty())
        return compose_read(display, d, img, v, v, ox, oy, format, out);
    for (int j = 0; j < core.height(); ++j) {
        const uint32_t* src = img.pixels.data() + pixel_index(core.x0 - ox, core.y0 - oy + j, img.width);
        uint32_t* dst = out_row(out, v, core, j);
        for (int i = 0; i < core.width(); ++i)
            dst[i] = format.from_rgb8(src[i]);
    }
    // The rows above and below the core, and the columns beside it.
    return compose_read(display, d, img, BoxRect{v.x0, v.y0, v.xe, core.y0}, v, ox, oy, format, out) &&
           compose_read(display, d, img, BoxRect{v.x0, core.ye, v.xe, v.ye}, v, ox, oy, format, out) &&
           compose_read(display, d, img, BoxRect{v.x0, core.y0, core.x0, core.ye}, v, ox, oy, format, out) &&
           compose_read(display, d, img, BoxRect{core.xe, core.y0, v.xe, core.ye}, v, ox, oy, format, out);
}

BoxRect straight_part(const ShadedBoxSpec& spec, int x1, int y1)
{
    const int e = spec.radius + spec.shadow_blur + std::abs(spec.shadow_offset_y) + spec.border_width;
    return BoxRect{x1 + e, y1 + e, x1 + spec.width - e, y1 + spec.height - e};
}

bool put_words(Display* display, Drawable d, GC gc, std::vector<uint32_t>& words, int x, int y, int w, int h)
{
    const int screen = DefaultScreen(display);
    XImage* image = XCreateImage(
        display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
        reinterpret_cast<char*>(words.data()), static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    if (!image)
        return false;
    image->byte_order = LSBFirst;
    XPutImage(display, d, gc, image, 0, 0, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    image->data = nullptr;
    XDestroyImage(image);
    return true;
}
