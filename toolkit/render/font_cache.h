#pragma once

#include <X11/Xlib.h>

#include <string>

// A core font loaded once per (display, name); null for an empty or unknown
// name (failures are not remembered). Fonts are never unloaded.
XFontStruct* load_font_cached(Display* display, const std::string& name);
