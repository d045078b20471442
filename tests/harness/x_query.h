#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

// A window below the root (a top-level one, or one a window manager reparented) whose
// WM_NAME is title, or 0 after the time is up.
Window find_window_by_title(Display* display, const std::string& title, double timeout_s);

// Waits until the window is viewable.
bool wait_viewable(Display* display, Window window, double timeout_s);

// The window's WM_NAME, or "" when it has none.
std::string window_title(Display* display, Window window);

// Sends a ClientMessage of the given type whose first data long is data0.
void send_client_message(Display* display, Window window, Atom type, long data0);

// The pixel value at x, y of a window, read back with XGetImage.
unsigned long window_pixel(Display* display, Window window, int x, int y);

// The pixels of a rectangle of a window or pixmap, row by row, as 0xRRGGBB;
// empty when unreadable.
std::vector<unsigned> drawable_pixels(Display* display, Drawable d, int x, int y, int width, int height);

// The pixmaps and GCs the server holds for the client that made window
// (X-Resource extension); both -1 when the server cannot say.
struct ClientResources {
    long pixmaps = -1;
    long gcs = -1;
};
ClientResources client_resources(Display* display, Window window);
