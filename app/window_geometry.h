#pragma once

struct CommonOptions;

// Where the main window is made, and what it is called.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

constexpr const char* main_window_title = "faultwatch - benchkit";

// Fullscreen fills the screen less the border; otherwise 960x680 (or the options' size) at 20,20.
WindowGeometry main_window_geometry(const CommonOptions& options, int screen_width, int screen_height);
