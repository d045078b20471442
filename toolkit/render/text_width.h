#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <string>

// Width of the text in pixels; 8 per byte with a null font. Cached per
// (font id, text), emptied when over 8192 entries.
int text_width(XFontStruct* font, const std::string& text);

// Entries in the text-width cache.
size_t text_width_cache_size();
