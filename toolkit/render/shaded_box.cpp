#include "toolkit/render/shaded_box.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "toolkit/render/rounded_look.h"
#include "toolkit/render/shaded_box_cache.h"
#include "toolkit/render/shaded_box_raster.h"

namespace {

struct Rect {
    int x0;
    int y0;
    int xe;
    int ye;
    int width() const { return xe - x0; }
    int height() const { return ye - y0; }
};

bool truecolor_24(Display* display)
{
    const int screen = DefaultScreen(display);
    return DefaultVisual(display, screen)->c_class == TrueColor && DefaultDepth(display, screen) >= 24;
}

const ShadedBoxImage& cached_image(const ShadedBoxSpec& spec)
{
    ShadedBoxCache& cache = shaded_box_cache();
    auto it = cache.find(spec);
    if (it != cache.end())
        return it->second;
    return shaded_box_cache_store(spec, render_shaded_box_argb(spec));
}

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

// Puts 32-bit words at (x, y); false when the image wrapper cannot be made.
bool put_words(Display* display, Drawable d, GC gc, std::vector<uint32_t>& words, int x, int y, int w, int h)
{
    const int screen = DefaultScreen(display);
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                                 ZPixmap, 0, reinterpret_cast<char*>(words.data()), static_cast<unsigned>(w),
                                 static_cast<unsigned>(h), 32, 0);
    if (!image)
        return false;
    image->byte_order = LSBFirst;
    XPutImage(display, d, gc, image, 0, 0, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    image->data = nullptr;
    XDestroyImage(image);
    return true;
}

std::vector<uint32_t> compose(const ShadedBoxImage& img, XImage* back, const Rect& v, int ox, int oy)
{
    std::vector<uint32_t> out(static_cast<size_t>(v.width()) * static_cast<size_t>(v.height()));
    for (int j = 0; j < v.height(); ++j) {
        const uint32_t* src = img.pixels.data() + static_cast<size_t>(j + v.y0 - oy) * img.width + (v.x0 - ox);
        uint32_t* dst = out.data() + static_cast<size_t>(j) * v.width();
        for (int i = 0; i < v.width(); ++i)
            dst[i] = blend(src[i], read_back(back, i, j));
    }
    return out;
}

} // namespace

bool draw_shaded_box(Display* display, Drawable d, GC gc, int x1, int y1, int x2, int y2, int radius,
                     const Rgb& top, const Rgb& bottom, const Rgb& border, double shadow_strength,
                     const Rgb* background)
{
    const int width = x2 - x1;
    const int height = y2 - y1;
    if (width <= 2 || height <= 2 || !truecolor_24(display))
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
    const int ox = x1 - img.margin;
    const int oy = y1 - img.margin;

    Window root;
    int gx = 0;
    int gy = 0;
    unsigned dw = 0;
    unsigned dh = 0;
    unsigned bw = 0;
    unsigned depth = 0;
    if (!XGetGeometry(display, d, &root, &gx, &gy, &dw, &dh, &bw, &depth))
        return false;
    const Rect v{std::max(ox, 0), std::max(oy, 0), std::min(static_cast<int>(dw), ox + img.width),
                 std::min(static_cast<int>(dh), oy + img.height)};
    if (v.xe <= v.x0 || v.ye <= v.y0)
        return true;

    XImage* back = XGetImage(display, d, v.x0, v.y0, static_cast<unsigned>(v.width()),
                             static_cast<unsigned>(v.height()), AllPlanes, ZPixmap);
    if (back) {
        std::vector<uint32_t> out = compose(img, back, v, ox, oy);
        XDestroyImage(back);
        return put_words(display, d, gc, out, v.x0, v.y0, v.width(), v.height());
    }
    ShadedBoxImage flat = render_shaded_box_opaque(spec);
    return put_words(display, d, gc, flat.pixels, ox, oy, flat.width, flat.height);
}
