#include "app/event_loop.h"

#include <X11/Xutil.h>
#include <poll.h>

#include "app/app_widgets.h"
#include "app/frame_pass.h"
#include "app/key_repeat.h"
#include "app/main_window.h"
#include "app/monitor_state.h"
#include "app/queued_event.h"
#include "app/sampling.h"
#include "app/views.h"
#include "app/widget_kinds.h"
#include "app/window_properties.h"
#include "app/window_layout.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/display_lock.h"

namespace {

// The first Expose draws the first frame; the icon follows it.
void icon_after_first_frame()
{
    AppWindow& app = app_window;
    if (app.icon_set || !app.window)
        return;
    set_window_icon(app.display, app.window);
    app.icon_set = true;
}

// Offers an event to the widgets in the layout's dispatch order, each through
// what its kind does with input, until one consumes it; true when one did.
template <typename Offer>
bool offer_in_order(const Offer& offer)
{
    const DispatchOrder& order = dispatch_order();
    for (int i = 0; i < order.count; ++i) {
        const LayoutRow& row = layout_of(order.slots[i]);
        if (offer(kind_ops(row.kind), *app_widget(row.slot)))
            return true;
    }
    return false;
}

void key_press(XKeyEvent& event)
{
    const bool repeat = press_is_repeat(event);
    char typed[32];
    KeySym keysym = 0;
    const int n = XLookupString(&event, typed, 31, &keysym, nullptr);
    typed[n > 0 ? n : 0] = '\0';
    const unsigned sym = static_cast<unsigned>(keysym);
    // The rows entry takes every key first, so that the table follows what is
    // typed at once; its answer counts at its place in the order.
    const bool edited = app_widgets.rows_entry()->key(sym, typed);
    if (edited)
        update_views();
    const KeyOffer offer{sym, edited, repeat};
    if (offer_in_order([&](const WidgetKindOps& k, Widget& w) { return k.key(w, offer); }))
        render_all();
}

void button_press(const XButtonEvent& e)
{
    const int b = static_cast<int>(e.button);
    if (offer_in_order([&](const WidgetKindOps& k, Widget& w) { return k.press(w, e.x, e.y, b); }))
        render_all();
}

void button_release(const XButtonEvent& e)
{
    const int b = static_cast<int>(e.button);
    if (offer_in_order([&](const WidgetKindOps& k, Widget& w) { return k.release(w, e.x, e.y, b); }))
        render_all();
}

// True when the next event already here is pointer motion too.
bool motion_follows(Display* display)
{
    XEvent next;
    return next_queued_event(display, next) && next.type == MotionNotify;
}

// Every motion reaches the widgets; a run of them queued (a program that was
// held, a slow link) is drawn once, after the last.
void motion(const XMotionEvent& e)
{
    const AppWidgets& w = app_widgets;
    if (w.rows_entry()->selecting)
        w.rows_entry()->drag_to(e.x);
    else
        w.graph()->motion(e.x, e.y);
    if (!motion_follows(e.display))
        render_all();
}

// The window's size, for frames that do not ask the server; nothing is
// drawn for this event.
void note_size(const XConfigureEvent& event)
{
    AppWindow& app = app_window;
    if (event.window != app.window)
        return;
    if (event.width != app.width || event.height != app.height)
        forget_frame();
    app.width = event.width;
    app.height = event.height;
}

} // namespace

bool dispatch_event(XEvent& event)
{
    switch (event.type) {
    case KeyPress:
        key_press(event.xkey);
        return false;
    case KeyRelease:
        note_key_release(event.xkey.display, event.xkey);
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
        if (!handle_expose(app_window.display, app_window.window, event.xexpose.x, event.xexpose.y, event.xexpose.width,
                           event.xexpose.height)) {
            frame_exposed(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
            render_all();
        }
        icon_after_first_frame();
        return false;
    case GraphicsExpose:
        note_graphics_expose(event.xgraphicsexpose.display, event.xgraphicsexpose.drawable);
        return false;
    case ConfigureNotify:
        note_size(event.xconfigure);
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

// Waits up to one second for X input; true when the second passed without
// any. poll, not select: the connection may have any descriptor number (a
// parent that leaves a thousand open puts it past select's 1024).
bool idle_second(Display* display)
{
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return poll(&connection, 1, 1000) == 0;
}

} // namespace

// The widgets and the history change only under the display lock: the
// worker's capture, which takes it, may draw a frame of them (Immediate mode).
void run_event_loop()
{
    Display* display = app_window.display;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const DisplayLock lock(display);
            if (dispatch_event(event))
                return;
        }
        if (idle_second(display) && monitor_state.live) {
            const DisplayLock lock(display);
            sample_tick();
        }
    }
}
