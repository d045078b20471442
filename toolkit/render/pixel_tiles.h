#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "toolkit/render/box_rect.h"

// Blocks of pixels a frame has sent, kept on the server by their words: the
// same block again (a box's corner, the same box elsewhere) is copied from
// there, and a line of pixels is spread across a rectangle as its tile.
struct PixelTile {
    Pixmap pixmap = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;
};

struct PixelTiles {
    std::unordered_multimap<uint64_t, PixelTile> by_words;
    long pixels = 0;
    // Fills with a tile; made on first use.
    GC tile_gc = nullptr;
};

// What tiles are kept by: a digest of their size and words.
uint64_t tile_key(const std::vector<uint32_t>& words, int w, int h);

// The kept tile of these words (w x h, row-major), or null; a tile under the
// same key with other words is not it.
const PixelTile* find_tile(const std::vector<uint32_t>& words, int w, int h);

// The kept tile of w x h pixels whose words differ from these in the fewest
// places, or null when there is none of that size.
const PixelTile* closest_tile(const std::vector<uint32_t>& words, int w, int h);

// A new tile of the words, put on the server.
const PixelTile& put_tile(Display* display, std::vector<uint32_t> words, int w, int h);

// A new tile of the words, copied from what d shows at x, y (it shows them).
const PixelTile& copy_tile(Display* display, Drawable d, int x, int y, std::vector<uint32_t> words, int w, int h);

// Fills the rectangles with the tile, its first pixel at x, y.
void fill_with_tile(Display* display, Drawable d, const PixelTile& tile, int x, int y,
                    const std::vector<BoxRect>& rects);

// Frees every tile when they hold more than a bound of pixels: called where
// no tile is in use.
void trim_tiles(Display* display);

// Frees every tile's pixmap and the tile GC.
void close_tiles(Display* display);
