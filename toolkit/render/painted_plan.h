#pragma once

// What a draw of painted pixels sends, planned before it is sent: shared by
// the planning by cuts and the refinement of its image blocks.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/painted_pixels.h"
#include "toolkit/render/pixel_index.h"
#include "toolkit/render/pixel_tiles.h"

// Request bytes: an image's header and bytes a pixel, a rectangle of a fill,
// a colour's foreground change and fill header, and a copy.
constexpr long put_header = 24;
constexpr long put_pixel = 4;
constexpr long fill_rect = 8;
constexpr long fill_colour = 28;
constexpr long copy_bytes = 28;
// The tile GC's tile and origin changed, and a fill with it.
constexpr long tile_fill_bytes = 44;
// Blocks smaller than this are not kept as tiles.
constexpr long min_tile_pixels = 16;

struct PlanFill {
    uint32_t colour;
    BoxRect rect;
};

// A block copied from a kept tile.
struct PlanCopy {
    const PixelTile* tile;
    BoxRect at;
};

// A line (a column or row of one pixel) at line, spread over across as a
// tile: a kept one, or one put for it.
struct PlanSpread {
    BoxRect line;
    BoxRect across;
    const PixelTile* tile;
    // Rectangles beyond across whose pixels the line gives too.
    std::vector<BoxRect> more;
};

// A block drawn as fills of its runs, the bytes they cost alone.
struct FillBlock {
    BoxRect at;
    std::vector<PlanFill> fills;
    long bytes;
};

// What a draw sends, in v's coordinates: fills by colour, images (kept as
// tiles when keep is set), copies of tiles, and spread lines.
struct PaintPlan {
    bool keep = false;
    std::vector<PlanFill> fills;
    std::vector<BoxRect> puts;
    std::vector<PlanCopy> copies;
    std::vector<PlanSpread> spreads;
    // Images put as they are, not kept, and blocks kept afterwards by
    // copying them from where they were drawn.
    std::vector<BoxRect> images;
    std::vector<BoxRect> captures;
    // Blocks of every pixel drawable that go as fills unless refined.
    std::vector<FillBlock> fill_blocks;
};

struct PlanReader {
    const PaintedPixels& p;
    int width() const { return p.v.width(); }
    uint8_t mark(int x, int y) const { return p.paint[pixel_index(x, y, width())]; }
    bool drawable(int x, int y) const { return mark(x, y) != leave_pixel; }
    bool required(int x, int y) const { return mark(x, y) == paint_pixel; }
    uint32_t word(int x, int y) const { return p.words[pixel_index(x, y, width())]; }
    // The pixels at these indexes are both left alone, or both drawn alike.
    bool same_at(size_t i, size_t j) const
    {
        const bool a = p.paint[i] != leave_pixel;
        return a == (p.paint[j] != leave_pixel) && (!a || p.words[i] == p.words[j]);
    }
    bool same(int x, int y, int x2, int y2) const
    {
        return same_at(pixel_index(x, y, width()), pixel_index(x2, y2, width()));
    }
};

// Runs of pixels, row by row in order, stacked into rectangles: a run that
// the row above ended with, of the same colour and as wide, extends that
// rectangle down; another starts one when start is set.
struct RunStack {
    std::vector<PlanFill>& out;
    std::vector<size_t> open;
    std::vector<size_t> next;

    void new_row()
    {
        open.swap(next);
        next.clear();
    }

    void add(const PlanFill& run, bool start)
    {
        auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
            return out[i].colour == run.colour && out[i].rect.x0 == run.rect.x0 && out[i].rect.xe == run.rect.xe;
        });
        if (above != open.end()) {
            out[*above].rect.ye = run.rect.ye;
            next.push_back(*above);
        } else if (start) {
            next.push_back(out.size());
            out.push_back(run);
        }
    }
};

// The line of s gives pixel (x, y) when spread: it reaches across it and has
// its word there.
inline bool spread_gives(const PlanReader& in, const PlanSpread& s, int x, int y)
{
    const BoxRect& l = s.line;
    if (l.width() == 1)
        return y >= l.y0 && y < l.ye && in.word(x, y) == in.word(l.x0, y);
    return x >= l.x0 && x < l.xe && in.word(x, y) == in.word(x, l.y0);
}

inline long image_bytes(const BoxRect& r)
{
    return put_header + put_pixel * static_cast<long>(r.width()) * r.height();
}

inline std::vector<uint32_t> words_of(const PlanReader& in, const BoxRect& r)
{
    std::vector<uint32_t> words;
    words.reserve(static_cast<size_t>(r.width()) * static_cast<size_t>(r.height()));
    for (int y = r.y0; y < r.ye; ++y)
        for (int x = r.x0; x < r.xe; ++x)
            words.push_back(in.word(x, y));
    return words;
}
