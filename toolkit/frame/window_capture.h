#pragma once

#include <X11/Xlib.h>

#include <cstdint>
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
// the screen cannot be read), otherwise from the window.
bool capture_window_rgb(Display* display, Window window, CapturedImage& image, std::string& error);
