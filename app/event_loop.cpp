#include "app/event_loop.h"

#include <sys/select.h>

#include "app/frame_pass.h"
#include "app/main_window.h"
#include "app/monitor_state.h"
#include "app/sampling.h"
#include "toolkit/render/back_buffer.h"

namespace {

// True when the event closes the window.
bool dispatch(const XEvent& event)
{
    switch (event.type) {
    case Expose:
        if (!handle_expose(app_window.display, app_window.window, event.xexpose.x, event.xexpose.y,
                           event.xexpose.width, event.xexpose.height))
            render_all();
        return false;
    case ClientMessage:
        // Only the first data long is compared; the message type is not examined.
        return static_cast<Atom>(event.xclient.data.l[0]) == app_window.delete_atom;
    default:
        return false;
    }
}

// Waits up to one second for X input; true when the second passed without any.
bool idle_second(Display* display)
{
    int fd = ConnectionNumber(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval timeout{1, 0};
    return select(fd + 1, &readable, nullptr, nullptr, &timeout) == 0;
}

} // namespace

void run_event_loop()
{
    Display* display = app_window.display;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (dispatch(event)) {
                XCloseDisplay(display);
                app_window.display = nullptr;
                return;
            }
        }
        if (idle_second(display) && monitor_state.live)
            sample_tick();
    }
}
