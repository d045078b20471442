#pragma once

#include <vector>

// The window's _NET_WM_ICON: width, height, then ARGB pixels, at 16, 32 and
// 48 pixels, drawn at build time from the icon (app/icon.cpp).
const std::vector<long>& window_icon_data();
