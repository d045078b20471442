#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A picture of the window: W x H pixels of three bytes, red, green, blue.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Reads the window's pixels (up to three attempts, rejecting an all-black
// picture) under the display lock, then writes them as a PNG with the lock
// released, so a large picture or a slow disk does not hold the window.
bool capture_window_png(Display* display, Window window, const std::string& path, std::string& error);

// The reading part alone; the caller holds the display lock. From the back
// buffer when it holds the window's whole last frame (a window not wholly on
// the screen cannot be read); in Immediate mode from a frame drawn for it;
// otherwise from the window.
bool capture_window_rgb(Display* display, Window window, CapturedImage& image, std::string& error);

// Draws the window's frame into a pixmap of the given size: set by the
// application. In Immediate mode a capture reads that instead of the window,
// so the picture never depends on what covers the window.
extern std::function<void(Drawable, int, int)> draw_frame_for_capture;
