#pragma once

#include <X11/Xlib.h>

#include "app/window_geometry.h"

struct CommonOptions;

// The one X connection and top-level window of the program, and their owner:
// opened by open_app_window, closed by close_app_window. The style context and
// the widgets borrow these handles.
struct AppWindow {
    Display* display = nullptr;
    int screen = 0;
    Window window = 0;
    // The screen's default GC, shared by every widget.
    GC gc = nullptr;
    Atom delete_atom = 0;
    // The window's background pixel, for frames drawn into the back buffer.
    unsigned long background = 0;
    // Kept from the window's ConfigureNotify, so a frame need not ask the server.
    int width = 0;
    int height = 0;
    // Whether close_app_window closes the display: not when it was given one.
    bool owns_display = false;
    // Set once its first frame is out: the icon, 14 kB, goes after it.
    bool icon_set = false;
};

extern AppWindow app_window;

// Opens the display named by DISPLAY, or takes the connection given; creates the
// window at the options' geometry with the theme's background (not yet mapped),
// takes the screen's default GC and the WM_DELETE_WINDOW atom, and makes the
// frame record. False, with the record empty, when the display cannot be opened.
bool open_app_window(AppWindow& app, const CommonOptions& options, Display* display = nullptr);

// Title, input mask and the WM_DELETE_WINDOW protocol; then maps the window.
void show_main_window(const AppWindow& app);

// The reverse of open_app_window: the frame record with the back buffer, the
// window, then the display when it was opened there.
void close_app_window(AppWindow& app);
