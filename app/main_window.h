#pragma once

#include <X11/Xlib.h>

struct CommonOptions;

// The one X connection and top-level window of the program.
struct AppWindow {
    Display* display = nullptr;
    Window window = 0;
    int screen = 0;
    GC gc = nullptr;
    Atom delete_atom = 0;
    // The window's background pixel, for frames drawn into the back buffer.
    unsigned long background = 0;
    // Kept from the window's ConfigureNotify, MapNotify and UnmapNotify, so a
    // frame need not ask the server.
    int width = 0;
    int height = 0;
    bool mapped = false;
};

extern AppWindow app_window;

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

constexpr const char* main_window_title = "faultwatch - benchkit";

// Fullscreen fills the screen less the border; otherwise 960x680 (or the options' size) at 20,20.
WindowGeometry main_window_geometry(const CommonOptions& options, int screen_width, int screen_height);

// The theme's background pixel, or white.
unsigned long main_window_background(Display* display, int screen);

// Creates the window on the root of the screen with that background; not yet mapped.
Window create_main_window(Display* display, int screen, const CommonOptions& options, unsigned long background);

// Title, input mask and the WM_DELETE_WINDOW protocol; then maps the window.
void show_main_window(AppWindow& app);
