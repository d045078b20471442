#include "toolkit/render/x_error_handler.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <mutex>

namespace {

XErrorHandler xlib_default_handler = nullptr;

// Decides by the request alone, so it is right whichever thread made it.
int x_error_handler(Display* display, XErrorEvent* error)
{
    if (error->request_code == X_GetImage)
        return 0;
    return xlib_default_handler(display, error);
}

} // namespace

void install_x_error_handler()
{
    static std::once_flag once;
    std::call_once(once, [] { xlib_default_handler = XSetErrorHandler(x_error_handler); });
}
