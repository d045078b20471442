/*
 * Filters X protocol errors: a few expected ones are swallowed and the rest go to the handler that
 * was installed before. The expected ones are set through shared atomics, because the handler may
 * run on a different thread from the one that made the request. A watch must start directly before
 * its request and be read after it.
 */
#include "toolkit/render/x_error_handler.h"

#include <X11/Xproto.h>

#include <atomic>
#include <mutex>

namespace {

XErrorHandler xlib_default_handler = nullptr;
std::atomic<XID> lost_window_candidate{0};
// The request whose BadAlloc is expected, and whether it came.
std::atomic<unsigned long> watched_request{0};
std::atomic<bool> watched_request_failed{false};

bool about_lost_window(const XErrorEvent* error)
{
    // Zero means no window is registered; without that test an error with resource id 0 would
    // match.
    const XID window = lost_window_candidate.load();
    return window != 0 && error->resourceid == window &&
           (error->error_code == BadWindow || error->error_code == BadDrawable);
}

// Decides by the request and its resource alone, so it is right whichever
// thread made it.
int x_error_handler(Display* display, XErrorEvent* error)
{
    if (error->request_code == X_GetImage || about_lost_window(error))
        return 0;
    if (error->error_code == BadAlloc && watched_request.load() != 0 && error->serial == watched_request.load()) {
        watched_request_failed.store(true);
        return 0;
    }
    return xlib_default_handler(display, error);
}

} // namespace

void install_x_error_handler()
{
    static std::once_flag once;
    std::call_once(once, [] { xlib_default_handler = XSetErrorHandler(x_error_handler); });
}

void tolerate_lost_window(Window window)
{
    lost_window_candidate.store(window);
}

void watch_next_allocation(Display* display)
{
    watched_request_failed.store(false);
    // NextRequest gives the serial the next request will carry, so no other request may be sent in
    // between.
    watched_request.store(NextRequest(display));
}

bool watched_allocation_failed(Display* display)
{
    // The sync must come before the serial is cleared: it brings in the pending error while the
    // handler still recognises it.
    XSync(display, False);
    watched_request.store(0);
    return watched_request_failed.load();
}
