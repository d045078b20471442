#include "app/event_loop.h"

#include <X11/Xutil.h>
#include <sys/select.h>

#include "app/app_widgets.h"
#include "app/frame_pass.h"
#include "app/main_window.h"
#include "app/main_window_layout.h"
#include "app/monitor_state.h"
#include "app/sampling.h"
#include "app/views.h"
#include "toolkit/render/back_buffer.h"

namespace {

void key_press(XKeyEvent& event)
{
    char typed[32];
    KeySym keysym = 0;
    const int n = XLookupString(&event, typed, 31, &keysym, nullptr);
    typed[n > 0 ? n : 0] = '\0';
    const unsigned sym = static_cast<unsigned>(keysym);
    const AppWidgets& w = app_widgets;
    const bool edited = w.rows_entry->key(sym, typed);
    if (edited)
        update_views();
    if (w.refresh->key(sym) || w.stop->key(sym) || w.example->key(sym) || w.selftest->key(sym) || edited ||
        w.graph->key(sym) || w.table->key(sym))
        render_all();
}

void button_press(const XButtonEvent& e)
{
    const AppWidgets& w = app_widgets;
    const int x = e.x, y = e.y;
    const int b = static_cast<int>(e.button);
    if (w.refresh->press(x, y, b) || w.stop->press(x, y, b) || w.example->press(x, y, b) ||
        w.selftest->press(x, y, b) || w.rows_entry->press(x, y, b) || w.graph->press(x, y, b) ||
        w.table->press(x, y, b))
        render_all();
}

void button_release(const XButtonEvent& e)
{
    const AppWidgets& w = app_widgets;
    const int x = e.x, y = e.y;
    const int b = static_cast<int>(e.button);
    if (w.refresh->release(x, y, b) || w.stop->release(x, y, b) || w.example->release(x, y, b) ||
        w.selftest->release(x, y, b) || w.rows_entry->release(b) || w.graph->release(b))
        render_all();
}

void motion(const XMotionEvent& e)
{
    const AppWidgets& w = app_widgets;
    if (w.rows_entry->selecting)
        w.rows_entry->drag_to(e.x);
    else
        w.graph->motion(e.x, e.y);
    render_all();
}

// The window's size and map state, for frames that do not ask the server;
// nothing is drawn for these events.
void note_structure(const XEvent& event)
{
    AppWindow& app = app_window;
    if (event.type == MapNotify && event.xmap.window == app.window)
        app.mapped = true;
    if (event.type == UnmapNotify && event.xunmap.window == app.window)
        app.mapped = false;
    if (event.type != ConfigureNotify || event.xconfigure.window != app.window)
        return;
    if (event.xconfigure.width != app.width || event.xconfigure.height != app.height)
        invalidate_frame();
    app.width = event.xconfigure.width;
    app.height = event.xconfigure.height;
}

} // namespace

bool dispatch_event(XEvent& event)
{
    switch (event.type) {
    case KeyPress:
        key_press(event.xkey);
        return false;
    case ButtonPress:
        button_press(event.xbutton);
        return false;
    case ButtonRelease:
        button_release(event.xbutton);
        return false;
    case MotionNotify:
        motion(event.xmotion);
        return false;
    case Expose:
        if (!handle_expose(app_window.display, app_window.window, event.xexpose.x, event.xexpose.y,
                           event.xexpose.width, event.xexpose.height)) {
            invalidate_frame();
            render_all();
        }
        return false;
    case GraphicsExpose:
        note_graphics_expose(event.xgraphicsexpose.drawable);
        return false;
    case ConfigureNotify:
    case MapNotify:
    case UnmapNotify:
        note_structure(event);
        return false;
    case DestroyNotify:
        // Destroyed by another client: end as if it had been closed.
        return event.xdestroywindow.window == app_window.window;
    case ClientMessage:
        // Only the first data long is compared; the message type is not examined.
        return static_cast<Atom>(event.xclient.data.l[0]) == app_window.delete_atom;
    default:
        return false;
    }
}

namespace {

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
            if (dispatch_event(event)) {
                XCloseDisplay(display);
                app_window.display = nullptr;
                destroy_styles(ui_context);
                return;
            }
        }
        if (idle_second(display) && monitor_state.live)
            sample_tick();
    }
}
