/*
 * Looks at the X server from the test's side: finds windows by title, waits for them to be shown,
 * sends them messages, reads their pixels and counts the resources their client holds. The two
 * waiting functions repeat their query through wait_until, while the others act once. A failed
 * read comes back as a value to test for: an empty title, ~0UL, an empty vector or counts of -1.
 */
#include "tests/harness/x_query.h"

#include <X11/extensions/XRes.h>

#include <X11/Xutil.h>

#include "tests/harness/process.h"

std::string window_title(Display* display, Window window)
{
    char* name = nullptr;
    std::string title;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

namespace {

// The first window at any depth below parent whose WM_NAME is title, or 0.
Window find_below(Display* display, Window parent, const std::string& title)
{
    Window root_return = 0, parent_return = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root_return, &parent_return, &children, &count))
        return 0;
    Window found = 0;
    // All direct children are compared before any subtree is entered, so a match at this level
    // wins over a deeper one under an earlier sibling.
    for (unsigned i = 0; i < count && !found; ++i)
        if (window_title(display, children[i]) == title)
            found = children[i];
    for (unsigned i = 0; i < count && !found; ++i)
        found = find_below(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

Window find_window_by_title(Display* display, const std::string& title, double timeout_s)
{
    Window found = 0;
    wait_until(timeout_s, [&] {
        // Windows of other clients may vanish while the tree is walked.
        XSync(display, False);
        XErrorHandler previous = XSetErrorHandler(ignore_x_error);
        found = find_below(display, DefaultRootWindow(display), title);
        // Errors arrive asynchronously; this round trip brings in the ones the walk caused while
        // the ignoring handler is still set.
        XSync(display, False);
        XSetErrorHandler(previous);
        return found != 0;
    });
    return found;
}

bool wait_viewable(Display* display, Window window, double timeout_s)
{
    return wait_until(timeout_s, [&] {
        XWindowAttributes attrs;
        return XGetWindowAttributes(display, window, &attrs) && attrs.map_state == IsViewable;
    });
}

void send_client_message(Display* display, Window window, Atom type, long data0)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = data0;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever that client selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

unsigned long window_pixel(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0UL;
    // The image holds just the one pixel asked for, so it is read at 0, 0 whatever x and y were.
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

std::vector<unsigned> drawable_pixels(Display* display, Drawable d, int x, int y, int width, int height)
{
    std::vector<unsigned> pixels;
    XImage* image =
        XGetImage(display, d, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            pixels.push_back(static_cast<unsigned>(XGetPixel(image, i, j) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

ClientResources client_resources(Display* display, Window window)
{
    ClientResources counts;
    int event_base = 0;
    int error_base = 0;
    if (!XResQueryExtension(display, &event_base, &error_base))
        return counts;
    int n = 0;
    XResClient* clients = nullptr;
    if (!XResQueryClients(display, &n, &clients))
        return counts;
    for (int i = 0; i < n; ++i) {
        // A client's ids share its base outside the mask bits: with base 0x400000 and mask
        // 0x1fffff, window 0x400005 reduces to 0x400000 and matches.
        if ((window & ~clients[i].resource_mask) != clients[i].resource_base)
            continue;
        int types = 0;
        XResType* held = nullptr;
        if (!XResQueryClientResources(display, clients[i].resource_base, &types, &held))
            break;
        const Atom pixmap = XInternAtom(display, "PIXMAP", False);
        const Atom gc = XInternAtom(display, "GC", False);
        // The query worked, so a type missing from the list now means none held; -1 stays reserved
        // for a failed query or a client not found.
        counts = ClientResources{0, 0};
        for (int t = 0; t < types; ++t) {
            if (held[t].resource_type == pixmap)
                counts.pixmaps = held[t].count;
            if (held[t].resource_type == gc)
                counts.gcs = held[t].count;
        }
        XFree(held);
        break;
    }
    XFree(clients);
    return counts;
}
