#pragma once

#include <X11/Xlib.h>

// Drains and dispatches X events, ticks after each idle second while live; returns
// when the window manager closes the window.
void run_event_loop();

// Hands one event to the widgets as the loop does; true when it closes the window.
bool dispatch_event(XEvent& event);
