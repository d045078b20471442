#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <string>

#include "toolkit/render/box_compose.h"

// Width of the text in pixels; 8 per byte with a null font. Cached per
// (font id, text), emptied when over 8192 entries.
int text_width(XFontStruct* font, const std::string& text);

// Entries in the text-width cache.
size_t text_width_cache_size();

// The pixels the text's glyphs paint when drawn at x and baseline; empty for an
// empty text or a null font.
BoxRect text_ink(XFontStruct* font, const std::string& text, int x, int baseline);
