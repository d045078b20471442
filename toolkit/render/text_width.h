#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <string>

#include "toolkit/render/box_rect.h"

// Width of the text in pixels; 8 per byte with a null font. Cached per
// (font id, text) for texts of at most 256 bytes, emptied when over 8192
// entries, so it holds about 2 MB at most.
int text_width(XFontStruct* font, const std::string& text);

// Entries in the text-width cache, and the bytes of their keys.
size_t text_width_cache_size();
size_t text_width_cache_bytes();

// Every byte text_width was asked to measure, cached or not: what a widget's
// measuring costs, for the tests and the benchmark.
size_t text_width_bytes_asked();

// The pixels the text's glyphs paint when drawn at x and baseline; empty for an
// empty text or a null font.
BoxRect text_ink(XFontStruct* font, const std::string& text, int x, int baseline);

// A box that holds that ink, from the text's width and the font's widest
// overhangs: no per-glyph measuring beyond the cached width.
BoxRect text_box(XFontStruct* font, const std::string& text, int x, int baseline);
