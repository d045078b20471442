/*
 * Reuses blocks of pixels on the X server through one table in frame_record. A caller looks a
 * block up with find_tile, or takes the nearest match from closest_tile, and adds a new one with
 * put_tile or copy_tile, which both register it through new_tile. fill_with_tile paints from a
 * tile with a GC kept beside the table. Tile pointers and references stay good while tiles are
 * added, and die when trim_tiles empties the table or close_tiles runs.
 */
#include "toolkit/render/pixel_tiles.h"

#include "toolkit/render/box_compose.h"
#include "toolkit/render/fingerprint.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/x_rectangle.h"

namespace {

// About 4 MB of the server's memory at 32 bits a pixel.
constexpr long pixel_bound = 1L << 20;

void free_pixmaps(Display* display)
{
    PixelTiles& tiles = frame_record.tiles;
    // The tile GC may still name one of these pixmaps; X keeps its storage until nothing refers to
    // it.
    for (auto& [key, tile] : tiles.by_words)
        XFreePixmap(display, tile.pixmap);
    tiles.by_words.clear();
    tiles.pixels = 0;
}

PixelTile& new_tile(Display* display, std::vector<uint32_t> words, int w, int h)
{
    PixelTiles& tiles = frame_record.tiles;
    PixelTile tile;
    tile.width = w;
    tile.height = h;
    tile.pixmap = XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(w), static_cast<unsigned>(h),
                                static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))));
    // Taken before words is moved into the tile below.
    const uint64_t key = tile_key(words, w, h);
    tile.words = std::move(words);
    tiles.pixels += static_cast<long>(w) * h;
    return tiles.by_words.emplace(key, std::move(tile))->second;
}

} // namespace

uint64_t tile_key(const std::vector<uint32_t>& words, int w, int h)
{
    Fingerprint f;
    f.add(w).add(h);
    for (uint32_t word : words)
        f.add(word);
    return f.value;
}

const PixelTile* find_tile(const std::vector<uint32_t>& words, int w, int h)
{
    const auto range = frame_record.tiles.by_words.equal_range(tile_key(words, w, h));
    // Different blocks can share a key, so size and words decide.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second.width == w && it->second.height == h && it->second.words == words)
            return &it->second;
    return nullptr;
}

const PixelTile* closest_tile(const std::vector<uint32_t>& words, int w, int h)
{
    const PixelTile* best = nullptr;
    // One more than can differ, so a tile unlike in every word is still taken: for 4 words it
    // starts at 5, and a count of 4 wins. A tie keeps the tile met first.
    size_t fewest = words.size() + 1;
    for (const auto& [key, tile] : frame_record.tiles.by_words) {
        if (tile.width != w || tile.height != h)
            continue;
        size_t differ = 0;
        // Stops once this tile can no longer win. words must hold w * h entries, like the kept
        // tile's, since i indexes both.
        for (size_t i = 0; i < words.size() && differ < fewest; ++i)
            differ += tile.words[i] != words[i];
        if (differ < fewest) {
            fewest = differ;
            best = &tile;
        }
    }
    return best;
}

const PixelTile& put_tile(Display* display, std::vector<uint32_t> words, int w, int h)
{
    PixelTile& tile = new_tile(display, std::move(words), w, h);
    // words was moved into the tile, so the tile's copy is sent.
    put_words(display, tile.pixmap, frame_quiet_gc(display), tile.words, 0, 0, w, h);
    return tile;
}

const PixelTile& copy_tile(Display* display, Drawable d, int x, int y, std::vector<uint32_t> words, int w, int h)
{
    const PixelTile& tile = new_tile(display, std::move(words), w, h);
    XCopyArea(display, d, tile.pixmap, frame_quiet_gc(display), x, y, static_cast<unsigned>(w),
              static_cast<unsigned>(h), 0, 0);
    return tile;
}

void fill_with_tile(Display* display, Drawable d, const PixelTile& tile, int x, int y,
                    const std::vector<BoxRect>& rects)
{
    PixelTiles& tiles = frame_record.tiles;
    XGCValues values{};
    values.fill_style = FillTiled;
    values.tile = tile.pixmap;
    values.ts_x_origin = x;
    values.ts_y_origin = y;
    values.graphics_exposures = False;
    // A tile one pixel wide (high) is the same from any x (y) origin.
    const unsigned long mask =
        GCTile | (tile.width > 1 ? GCTileStipXOrigin : 0UL) | (tile.height > 1 ? GCTileStipYOrigin : 0UL);
    // The GC lasts between calls, so a change names just the tile and the origins that matter;
    // creation also sets the fill style and exposures, which then stay.
    if (tiles.tile_gc)
        XChangeGC(display, tiles.tile_gc, mask, &values);
    else
        tiles.tile_gc =
            XCreateGC(display, DefaultRootWindow(display),
                      mask | GCTileStipXOrigin | GCTileStipYOrigin | GCFillStyle | GCGraphicsExposures, &values);
    std::vector<XRectangle> xrects;
    for (const BoxRect& r : rects)
        xrects.push_back(x_rectangle(r));
    XFillRectangles(display, d, tiles.tile_gc, xrects.data(), static_cast<int>(xrects.size()));
}

void trim_tiles(Display* display)
{
    // A sum of exactly 1048576 pixels, such as one 1024 x 1024 tile, is kept; one pixel more frees
    // every tile.
    if (frame_record.tiles.pixels > pixel_bound)
        free_pixmaps(display);
}

void close_tiles(Display* display)
{
    free_pixmaps(display);
    PixelTiles& tiles = frame_record.tiles;
    if (tiles.tile_gc)
        XFreeGC(display, tiles.tile_gc);
    // Null makes a later fill_with_tile create a new GC.
    tiles.tile_gc = nullptr;
}
