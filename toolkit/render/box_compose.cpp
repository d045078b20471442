#include "toolkit/render/box_compose.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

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

// img's pixels over r blended onto what d holds there, into out, as pixels
// of the format.
bool compose_read(Display* display, Drawable d, const ShadedBoxImage& img, const BoxRect& r, const BoxRect& v, int ox,
                  int oy, const PixelFormat& format, std::vector<uint32_t>& out)
{
    if (r.empty())
        return true;
    XImage* back = XGetImage(display, d, r.x0, r.y0, static_cast<unsigned>(r.width()),
                             static_cast<unsigned>(r.height()), AllPlanes, ZPixmap);
    if (!back)
        return false;
    for (int j = 0; j < r.height(); ++j) {
        const uint32_t* src = img.pixels.data() + pixel_index(r.x0 - ox, r.y0 - oy + j, img.width);
        uint32_t* dst = out_row(out, v, r, j);
        if (format.direct) {
            for (int i = 0; i < r.width(); ++i)
                dst[i] = blend(src[i], read_back(back, i, j));
            continue;
        }
        for (int i = 0; i < r.width(); ++i)
            dst[i] = format.from_rgb8(blend(src[i], format.to_rgb8(read_back(back, i, j))));
    }
    XDestroyImage(back);
    return true;
}

} // namespace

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
