#include "toolkit/frame/window_capture.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <new>
#include <unordered_map>

#include "toolkit/frame/clock.h"
#include "toolkit/frame/png_writer.h"
#include "toolkit/render/display_lock.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/render_mode.h"
#include "toolkit/render/x_error_handler.h"

namespace {

bool all_black(const std::vector<uint8_t>& rgb)
{
    return std::all_of(rgb.begin(), rgb.end(), [](uint8_t b) { return b == 0; });
}

// The back buffer once it holds a whole frame of this window at its size; the
// window otherwise. Read under the display lock, like every change of it.
Drawable capture_source(Window window, int width, int height)
{
    const BackBuffer& b = frame_record.buffer;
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

// A TrueColor visual's three channels, asked for once per capture.
struct TrueColour {
    Channel red;
    Channel green;
    Channel blue;
};

TrueColour true_colour_of(Display* display, const XWindowAttributes& attrs)
{
    const Visual* v = attrs.visual;
    return TrueColour{channel_of(display, attrs.colormap, v->red_mask, &XColor::red),
                      channel_of(display, attrs.colormap, v->green_mask, &XColor::green),
                      channel_of(display, attrs.colormap, v->blue_mask, &XColor::blue)};
}

// The image's rows from y0 on, into the RGB bytes of the picture.
void convert_true_colour(const TrueColour& c, XImage* image, int y0, CapturedImage& out)
{
    size_t i = static_cast<size_t>(y0) * static_cast<size_t>(out.width) * 3;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            out.rgb[i++] = shown(c.red, pixel);
            out.rgb[i++] = shown(c.green, pixel);
            out.rgb[i++] = shown(c.blue, pixel);
        }
}

// Any other class, DirectColor included: the colormap says what each pixel
// shows, asked once per distinct pixel (the pixels a band adds in one
// request); the top 8 bits of each 16-bit value.
struct ColormapColours {
    std::unordered_map<unsigned long, XColor> of;
};

void convert_through_colormap(Display* display, Colormap colormap, XImage* image, int y0, CapturedImage& out,
                              ColormapColours& known)
{
    std::vector<XColor> added;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            if (known.of.emplace(pixel, XColor{}).second)
                added.push_back(XColor{pixel, 0, 0, 0, 0, 0});
        }
    query_colours(display, colormap, added);
    for (const XColor& c : added)
        known.of[c.pixel] = c;
    size_t i = static_cast<size_t>(y0) * static_cast<size_t>(out.width) * 3;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const XColor& c = known.of[XGetPixel(image, x, y)];
            out.rgb[i++] = static_cast<uint8_t>(c.red >> 8);
            out.rgb[i++] = static_cast<uint8_t>(c.green >> 8);
            out.rgb[i++] = static_cast<uint8_t>(c.blue >> 8);
        }
}

// Rows asked for in one XGetImage: about 4 MiB of a 32-bit image, so neither
// the reply nor the image Xlib makes of it is ever as large as the picture.
int band_rows(int width)
{
    constexpr size_t band_bytes = 4u << 20;
    return static_cast<int>(std::max<size_t>(1, band_bytes / (static_cast<size_t>(width) * 4)));
}

// One attempt: XSync, a 300 ms settle, then the pixels as RGB, a band of rows
// at a time; false when XGetImage fails.
bool read_rgb(Display* display, const XWindowAttributes& attrs, Drawable source, CapturedImage& out)
{
    XSync(display, False);
    sleep_milliseconds(300);
    out.rgb.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3, 0);
    const bool true_colour = attrs.visual->c_class == TrueColor;
    const TrueColour channels = true_colour ? true_colour_of(display, attrs) : TrueColour{};
    ColormapColours known;
    const int rows = band_rows(out.width);
    for (int y0 = 0; y0 < out.height; y0 += rows) {
        const int n = std::min(rows, out.height - y0);
        XImage* image = XGetImage(display, source, 0, y0, static_cast<unsigned>(out.width), static_cast<unsigned>(n),
                                  AllPlanes, ZPixmap);
        if (!image)
            return false;
        if (true_colour)
            convert_true_colour(channels, image, y0, out);
        else
            convert_through_colormap(display, attrs.colormap, image, y0, out, known);
        XDestroyImage(image);
    }
    return true;
}

// Up to three attempts at the source, rejecting an all-black picture.
bool read_source(Display* display, const XWindowAttributes& attrs, Drawable source, CapturedImage& image,
                 std::string& error)
{
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (!read_rgb(display, attrs, source, image)) {
            error = "XGetImage failed";
            return false;
        }
        if (!all_black(image.rgb))
            return true;
    }
    error = "screenshot is solid black after retries";
    return false;
}

// In Immediate mode nothing holds the frame but the window, whose pixels may
// be another window's where it is covered: one frame is drawn into a pixmap of
// its size and read instead. 0 when there is no such frame to draw, or the
// server has no memory for the pixmap.
Pixmap drawn_frame(Display* display, const XWindowAttributes& attrs)
{
    if (render_mode() != RenderMode::Immediate || !draw_frame_for_capture)
        return 0;
    watch_next_allocation(display);
    const Pixmap p = XCreatePixmap(display, attrs.root, static_cast<unsigned>(attrs.width),
                                   static_cast<unsigned>(attrs.height), static_cast<unsigned>(attrs.depth));
    if (watched_allocation_failed(display))
        return 0;
    draw_frame_for_capture(p, attrs.width, attrs.height);
    return p;
}

} // namespace

std::function<void(Drawable, int, int)> draw_frame_for_capture;

bool capture_window_rgb(Display* display, Window window, CapturedImage& image, std::string& error)
{
    XWindowAttributes attrs{};
    if (!XGetWindowAttributes(display, window, &attrs)) {
        error = "XGetImage failed";
        return false;
    }
    image.width = attrs.width;
    image.height = attrs.height;
    if (const Pixmap frame = drawn_frame(display, attrs)) {
        const bool read = read_source(display, attrs, frame, image, error);
        XFreePixmap(display, frame);
        return read;
    }
    return read_source(display, attrs, capture_source(window, image.width, image.height), image, error);
}

bool capture_window_png(Display* display, Window window, const std::string& path, std::string& error)
{
    // A picture too large for the memory left is a failed screenshot, not
    // an exception that ends the process without its shutdown row. The
    // temporary file is made only once the encoded picture is complete.
    try {
        CapturedImage image;
        bool read = false;
        {
            DisplayLock lock(display);
            read = capture_window_rgb(display, window, image, error);
        }
        return read && write_png_rgb(path, image.width, image.height, image.rgb, error);
    } catch (const std::bad_alloc&) {
        error = "cannot write screenshot " + path;
        return false;
    }
}
