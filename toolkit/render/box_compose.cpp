#include "toolkit/render/box_compose.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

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

} // namespace

BoxRect visible_part(const ShadedBoxImage& img, int ox, int oy, int w, int h)
{
    return intersect(BoxRect{ox, oy, ox + img.width, oy + img.height}, BoxRect{0, 0, w, h});
}

bool compose_over_drawable(Display* display, Drawable d, const ShadedBoxImage& img, const BoxRect& v, int ox, int oy,
                           std::vector<uint32_t>& out)
{
    XImage* back = XGetImage(display, d, v.x0, v.y0, static_cast<unsigned>(v.width()),
                             static_cast<unsigned>(v.height()), AllPlanes, ZPixmap);
    if (!back)
        return false;
    out.resize(static_cast<size_t>(v.width()) * static_cast<size_t>(v.height()));
    for (int j = 0; j < v.height(); ++j) {
        const uint32_t* src = img.pixels.data() + pixel_index(v.x0 - ox, j + v.y0 - oy, img.width);
        uint32_t* dst = out.data() + pixel_index(0, j, v.width());
        for (int i = 0; i < v.width(); ++i)
            dst[i] = blend(src[i], read_back(back, i, j));
    }
    XDestroyImage(back);
    return true;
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
