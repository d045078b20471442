#include "toolkit/frame/window_capture.h"

#include <X11/Xutil.h>

#include <algorithm>

#include "toolkit/frame/clock.h"
#include "toolkit/frame/png_writer.h"

namespace {

bool all_black(const std::vector<uint8_t>& rgb)
{
    return std::all_of(rgb.begin(), rgb.end(), [](uint8_t b) { return b == 0; });
}

} // namespace

bool read_window_rgb(Display* display, Window window, int width, int height, std::vector<uint8_t>& rgb)
{
    XSync(display, False);
    sleep_milliseconds(300);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
    size_t i = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            rgb[i++] = static_cast<uint8_t>(pixel >> 16);
            rgb[i++] = static_cast<uint8_t>(pixel >> 8);
            rgb[i++] = static_cast<uint8_t>(pixel);
        }
    XDestroyImage(image);
    return true;
}

bool capture_window_png(Display* display, Window window, const std::string& path, std::string& error)
{
    int width = 0;
    int height = 0;
    XWindowAttributes attrs;
    if (XGetWindowAttributes(display, window, &attrs)) {
        width = attrs.width;
        height = attrs.height;
    }
    std::vector<uint8_t> rgb;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (!read_window_rgb(display, window, width, height, rgb)) {
            error = "XGetImage failed";
            return false;
        }
        if (!all_black(rgb))
            return write_png_rgb(path, width, height, rgb, error);
    }
    error = "screenshot is solid black after retries";
    return false;
}
