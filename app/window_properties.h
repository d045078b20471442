#pragma once

#include <X11/Xlib.h>

struct WindowGeometry;

// What window managers, task bars and pagers read, set before mapping:
// WM_CLASS, WM_CLIENT_MACHINE, WM_COMMAND, WM_HINTS (input), WM_NORMAL_HINTS
// (the requested place and size, the smallest size), _NET_WM_PID and
// _NET_WM_NAME.
void set_window_properties(Display* display, Window window, const WindowGeometry& geometry, int argc, char** argv);

// _NET_WM_ICON at 16, 32 and 48 pixels: set once the first frame has gone
// out, which over a slow link it would otherwise wait behind.
void set_window_icon(Display* display, Window window);

// Asks for every atom the window's set-up names, Xlib's own calls included, in
// one round trip: Xlib's atom cache then answers each XInternAtom for them.
void intern_window_atoms(Display* display);
