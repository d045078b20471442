#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

// Reads the window's pixels (up to three attempts, rejecting an all-black picture)
// and writes them as a PNG. The caller holds the display lock.
bool capture_window_png(Display* display, Window window, const std::string& path, std::string& error);

// The window's pixels as RGB bytes, after XSync and a 300 ms settle; false when
// XGetImage fails.
bool read_window_rgb(Display* display, Window window, int width, int height, std::vector<uint8_t>& rgb);
