#include "toolkit/render/back_buffer.h"

#include <algorithm>

#include "toolkit/render/display_lock.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/render_mode.h"
#include "toolkit/render/x_error_handler.h"

namespace {

GC default_gc(Display* display)
{
    return DefaultGC(display, DefaultScreen(display));
}

bool refused_at(int width, int height)
{
    const RefusedSize& refused = frame_record.refused;
    return width == refused.width && height == refused.height;
}

// A pixmap of the window's size in place of the buffer's, not yet valid; false,
// with no buffer, when the server is short of memory for it. Made on the root
// window (what the GCs of the frame are made on too), so it exists even when
// the window is already gone.
bool remake_pixmap(Display* display, int width, int height, int depth)
{
    BackBuffer& b = frame_record.buffer;
    if (b.pixmap)
        XFreePixmap(display, b.pixmap);
    watch_next_allocation(display);
    b.pixmap = XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(width),
                             static_cast<unsigned>(height), static_cast<unsigned>(depth));
    b.valid = false;
    frame_record.refused = RefusedSize{};
    if (!watched_allocation_failed(display)) {
        b.width = width;
        b.height = height;
        return true;
    }
    b.pixmap = 0;
    b.width = b.height = 0;
    frame_record.refused = RefusedSize{width, height};
    return false;
}

// The buffer now holds frames of this window; true when it held another's,
// whose frame is then no longer valid.
bool adopt_window(Window window)
{
    BackBuffer& b = frame_record.buffer;
    if (window == b.window)
        return false;
    b.valid = false;
    b.window = window;
    return true;
}

void copy_window(Display* display, Window window)
{
    BackBuffer& b = frame_record.buffer;
    XCopyArea(display, window, b.pixmap, default_gc(display), 0, 0, static_cast<unsigned>(b.width),
              static_cast<unsigned>(b.height), 0, 0);
    b.valid = true;
}

// Copies a rectangle of the buffer, cut to its size, onto the window at the
// same place; nothing when the cut leaves nothing.
void show_part(Display* display, Window window, GC gc, int x, int y, int width, int height)
{
    const BackBuffer& b = frame_record.buffer;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, b.width);
    const int bottom = std::min(y + height, b.height);
    if (left < right && top < bottom)
        XCopyArea(display, b.pixmap, window, gc, left, top, static_cast<unsigned>(right - left),
                  static_cast<unsigned>(bottom - top), left, top);
}

// What a copy more costs on the wire, in pixels the server copies instead.
constexpr long copy_request_pixels = 16384;

long area_of(const BoxRect& r)
{
    return static_cast<long>(r.width()) * r.height();
}

// Merges two of the boxes into their bounding box while that copies at most
// copy_request_pixels more than the two; true when it merged.
bool merge_a_pair(std::vector<BoxRect>& boxes)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const BoxRect both = unite(boxes[i], boxes[j]);
            if (area_of(both) > area_of(boxes[i]) + area_of(boxes[j]) + copy_request_pixels)
                continue;
            boxes[i] = both;
            boxes.erase(boxes.begin() + static_cast<long>(j));
            return true;
        }
    return false;
}

} // namespace

void refresh_back_buffer(Display* display, Window window)
{
    BackBuffer& b = frame_record.buffer;
    if (render_mode() == RenderMode::Immediate || !b.seen_expose)
        return;
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display, window, &attrs) || attrs.map_state != IsViewable)
        return;
    if (refused_at(attrs.width, attrs.height))
        return;
    adopt_window(window);
    if ((!b.pixmap || b.width != attrs.width || b.height != attrs.height) &&
        !remake_pixmap(display, attrs.width, attrs.height, attrs.depth))
        return;
    copy_window(display, window);
}

void fill_quietly(Display* display, Drawable d, unsigned long pixel, int x, int y, int width, int height)
{
    GC gc = frame_quiet_gc(display);
    // Xlib sends the change only when the pixel differs from the GC's.
    XSetForeground(display, gc, pixel);
    XFillRectangle(display, d, gc, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

void fill_back_buffer(Display* display, unsigned long pixel, int x, int y, int width, int height)
{
    fill_quietly(display, frame_record.buffer.pixmap, pixel, x, y, width, height);
}

void prepare_back_buffer(Display* display, int width, int height)
{
    const BackBuffer& b = frame_record.buffer;
    if (render_mode() == RenderMode::Immediate || refused_at(width, height) ||
        (b.pixmap && b.width == width && b.height == height))
        return;
    remake_pixmap(display, width, height, DefaultDepth(display, DefaultScreen(display)));
}

Pixmap back_buffer_target(Display* display, Window window, int width, int height, unsigned long background)
{
    BackBuffer& b = frame_record.buffer;
    if (render_mode() == RenderMode::Immediate || !b.seen_expose || refused_at(width, height))
        return 0;
    const bool other_window = adopt_window(window);
    if (!b.pixmap || b.width != width || b.height != height) {
        if (!remake_pixmap(display, width, height, DefaultDepth(display, DefaultScreen(display))))
            return 0;
    } else if (!other_window) {
        return b.pixmap;
    }
    // New, or holding another window's frame.
    fill_back_buffer(display, background, 0, 0, width, height);
    known_filled_before_frame(b.pixmap, BoxRect{0, 0, width, height}, background);
    return b.pixmap;
}

// The quiet GC: nothing can be missing from the buffer, so no GraphicsExpose
// or NoExpose is asked for (the default GC would send a NoExpose per copy, and
// each one wakes the program). The buffer holds the whole finished frame, and
// the window the last one outside the damage: near rectangles go in one copy.
void show_back_buffer_areas(Display* display, Window window, const Damage& damage)
{
    frame_record.buffer.valid = true;
    GC gc = frame_quiet_gc(display);
    std::vector<BoxRect>& boxes = frame_record.scratch.shown;
    boxes = damage.rects;
    while (merge_a_pair(boxes)) {
    }
    for (const BoxRect& r : boxes)
        show_part(display, window, gc, r.x0, r.y0, r.width(), r.height());
}

void note_graphics_expose(Display* display, Drawable drawable)
{
    const DisplayLock lock(display);
    BackBuffer& b = frame_record.buffer;
    if (b.pixmap && drawable == b.pixmap)
        b.valid = false;
}

bool handle_expose(Display* display, Window window, int x, int y, int width, int height)
{
    const DisplayLock lock(display);
    BackBuffer& b = frame_record.buffer;
    b.seen_expose = true;
    const RenderMode mode = render_mode();
    if (mode == RenderMode::Immediate)
        return false;
    XWindowAttributes attrs;
    if (!b.valid || !b.pixmap || window != b.window || !XGetWindowAttributes(display, window, &attrs))
        return false;
    if (attrs.width != b.width || attrs.height != b.height) {
        b.valid = false;
        return false;
    }
    GC gc = default_gc(display);
    if (mode == RenderMode::Dirty && width > 0 && height > 0)
        show_part(display, window, gc, x, y, width, height);
    else
        show_part(display, window, gc, 0, 0, b.width, b.height);
    XFlush(display);
    return true;
}
