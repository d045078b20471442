#include "toolkit/frame/window_capture.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <unordered_map>

#include "toolkit/frame/clock.h"
#include "toolkit/frame/png_writer.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/display_lock.h"
#include "toolkit/render/render_mode.h"

namespace {

bool all_black(const std::vector<uint8_t>& rgb)
{
    return std::all_of(rgb.begin(), rgb.end(), [](uint8_t b) { return b == 0; });
}

// The back buffer once it holds a whole frame of this window at its size; the
// window otherwise. Read under the display lock, like every change of it.
Drawable capture_source(Window window, int width, int height)
{
    const BackBuffer& b = back_buffer;
    const bool buffered = render_mode() != RenderMode::Immediate && b.pixmap && b.valid && b.window == window;
    return buffered && b.width == width && b.height == height ? b.pixmap : window;
}

// XQueryColors in requests of a size every server takes (a request is at most
// 256 KiB without the big-requests extension).
void query_colours(Display* display, Colormap colormap, std::vector<XColor>& colours)
{
    constexpr size_t per_request = 16384;
    for (size_t at = 0; at < colours.size(); at += per_request)
        XQueryColors(display, colormap, colours.data() + at,
                     static_cast<int>(std::min(per_request, colours.size() - at)));
}

// One channel of a TrueColor visual: where it lies in a pixel, and the 8-bit
// value each of its levels shows.
struct Channel {
    unsigned long mask = 0;
    int shift = 0;
    std::vector<uint8_t> shows;
};

// An 8-bit channel shows its own bits. Any other width shows what the
// colormap says of each level (one request for the channel), which is what a
// scaled level would only approximate.
Channel channel_of(Display* display, Colormap colormap, unsigned long mask, unsigned short XColor::*component)
{
    Channel c;
    c.mask = mask;
    while (mask && !((mask >> c.shift) & 1))
        ++c.shift;
    const unsigned long levels = mask ? (mask >> c.shift) + 1 : 1;
    c.shows.resize(levels);
    if (levels == 256) {
        for (unsigned long v = 0; v < levels; ++v)
            c.shows[v] = static_cast<uint8_t>(v);
        return c;
    }
    std::vector<XColor> colours(levels);
    for (unsigned long v = 0; v < levels; ++v)
        colours[v].pixel = v << c.shift;
    query_colours(display, colormap, colours);
    for (unsigned long v = 0; v < levels; ++v)
        c.shows[v] = static_cast<uint8_t>(colours[v].*component >> 8);
    return c;
}

uint8_t shown(const Channel& c, unsigned long pixel)
{
    return c.shows[(pixel & c.mask) >> c.shift];
}

void convert_true_colour(Display* display, const XWindowAttributes& attrs, XImage* image, CapturedImage& out)
{
    const Visual* v = attrs.visual;
    const Channel red = channel_of(display, attrs.colormap, v->red_mask, &XColor::red);
    const Channel green = channel_of(display, attrs.colormap, v->green_mask, &XColor::green);
    const Channel blue = channel_of(display, attrs.colormap, v->blue_mask, &XColor::blue);
    size_t i = 0;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            out.rgb[i++] = shown(red, pixel);
            out.rgb[i++] = shown(green, pixel);
            out.rgb[i++] = shown(blue, pixel);
        }
}

// Any other class, DirectColor included: the colormap says what each pixel
// shows, asked once per distinct pixel; the top 8 bits of each 16-bit value.
void convert_through_colormap(Display* display, Colormap colormap, XImage* image, CapturedImage& out)
{
    std::unordered_map<unsigned long, size_t> index;
    std::vector<XColor> colours;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            if (index.emplace(pixel, colours.size()).second)
                colours.push_back(XColor{pixel, 0, 0, 0, 0, 0});
        }
    query_colours(display, colormap, colours);
    size_t i = 0;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const XColor& c = colours[index[XGetPixel(image, x, y)]];
            out.rgb[i++] = static_cast<uint8_t>(c.red >> 8);
            out.rgb[i++] = static_cast<uint8_t>(c.green >> 8);
            out.rgb[i++] = static_cast<uint8_t>(c.blue >> 8);
        }
}

// One attempt: XSync, a 300 ms settle, then the pixels as RGB; false when
// XGetImage fails.
bool read_rgb(Display* display, const XWindowAttributes& attrs, Drawable source, CapturedImage& out)
{
    XSync(display, False);
    sleep_milliseconds(300);
    XImage* image = XGetImage(display, source, 0, 0, static_cast<unsigned>(out.width),
                              static_cast<unsigned>(out.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    out.rgb.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3, 0);
    if (attrs.visual->c_class == TrueColor)
        convert_true_colour(display, attrs, image, out);
    else
        convert_through_colormap(display, attrs.colormap, image, out);
    XDestroyImage(image);
    return true;
}

} // namespace

bool capture_window_rgb(Display* display, Window window, CapturedImage& image, std::string& error)
{
    XWindowAttributes attrs{};
    if (!XGetWindowAttributes(display, window, &attrs)) {
        error = "XGetImage failed";
        return false;
    }
    image.width = attrs.width;
    image.height = attrs.height;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (!read_rgb(display, attrs, capture_source(window, image.width, image.height), image)) {
            error = "XGetImage failed";
            return false;
        }
        if (!all_black(image.rgb))
            return true;
    }
    error = "screenshot is solid black after retries";
    return false;
}

bool capture_window_png(Display* display, Window window, const std::string& path, std::string& error)
{
    CapturedImage image;
    bool read = false;
    {
        DisplayLock lock(display);
        read = capture_window_rgb(display, window, image, error);
    }
    return read && write_png_rgb(path, image.width, image.height, image.rgb, error);
}
