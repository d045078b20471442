#include "toolkit/render/block_refine.h"

#include <algorithm>
#include <utility>

#include "toolkit/render/pixel_tiles.h"

namespace {

// A column line spreads across rows, a row line across columns: whether the
// line of s may give any pixel of r.
bool reaches(const PlanSpread& s, const BoxRect& r)
{
    const BoxRect& l = s.line;
    return l.width() == 1 ? l.y0 < r.ye && r.y0 < l.ye : l.x0 < r.xe && r.x0 < l.xe;
}

// A row's pixels that no spread gives: its first and its end.
struct RowSpan {
    int y;
    int x0;
    int xe;
    BoxRect box() const { return BoxRect{x0, y, xe, y + 1}; }
};

// Images over groups of consecutive rows, each as wide as its rows' spans,
// grouped so that they are fewest bytes.
std::vector<BoxRect> cover(const std::vector<RowSpan>& rows)
{
    const size_t n = rows.size();
    std::vector<long> best(n + 1, 0);
    std::vector<BoxRect> last(n + 1);
    std::vector<size_t> from(n + 1, 0);
    for (size_t e = 1; e <= n; ++e) {
        BoxRect g = rows[e - 1].box();
        for (size_t s = e; s-- > 0;) {
            g = unite(g, rows[s].box());
            const long bytes = best[s] + image_bytes(g);
            if (s == e - 1 || bytes < best[e]) {
                best[e] = bytes;
                last[e] = g;
                from[e] = s;
            }
        }
    }
    std::vector<BoxRect> out;
    for (size_t e = n; e > 0; e = from[e])
        out.push_back(last[e]);
    return out;
}

// What a refined block starts from: a kept tile of its size copied over it
// (null for none), then the pixels that still differ from the block's words
// drawn: each by the first of the spreads reaching r that gives it (its index
// among them, or -1), and the rows' spans of those none gives.
struct Givers {
    const PixelTile* tile = nullptr;
    std::vector<size_t> spreads;
    std::vector<int> by;
    std::vector<RowSpan> rest;
};

// Whether the pixel is to be drawn: it differs from the tile copied under it,
// or without a tile it is marked to be.
bool to_draw(const PlanReader& in, const Givers& g, const BoxRect& r, int x, int y)
{
    if (!g.tile)
        return in.required(x, y);
    return g.tile->words[pixel_index(x - r.x0, y - r.y0, r.width())] != in.word(x, y);
}

Givers givers_of(const PlanReader& in, const BoxRect& r, const PaintPlan& plan, const PixelTile* tile)
{
    Givers g;
    g.tile = tile;
    for (size_t k = 0; k < plan.spreads.size(); ++k)
        if (reaches(plan.spreads[k], r))
            g.spreads.push_back(k);
    g.by.assign(static_cast<size_t>(r.width()) * static_cast<size_t>(r.height()), -1);
    for (int y = r.y0; y < r.ye; ++y) {
        RowSpan span{y, r.xe, r.x0};
        for (int x = r.x0; x < r.xe; ++x) {
            if (!to_draw(in, g, r, x, y))
                continue;
            const auto k = std::find_if(g.spreads.begin(), g.spreads.end(),
                                        [&](size_t i) { return spread_gives(in, plan.spreads[i], x, y); });
            if (k != g.spreads.end())
                g.by[pixel_index(x - r.x0, y - r.y0, r.width())] = static_cast<int>(k - g.spreads.begin());
            else
                span = RowSpan{y, std::min(span.x0, x), std::max(span.xe, x + 1)};
        }
        if (span.x0 < span.xe)
            g.rest.push_back(span);
    }
    return g;
}

// The pixels of r each spread reaching it is to draw: given by it and in
// none of the images, by its index among them (or -1); and how many each.
struct Drawn {
    std::vector<int> by;
    std::vector<long> count;
};

Drawn drawn_by(const Givers& g, const BoxRect& r, const std::vector<BoxRect>& images)
{
    Drawn d{g.by, std::vector<long>(g.spreads.size(), 0)};
    for (const BoxRect& i : images)
        for (int y = i.y0; y < i.ye; ++y)
            for (int x = i.x0; x < i.xe; ++x)
                d.by[pixel_index(x - r.x0, y - r.y0, r.width())] = -1;
    for (int t : d.by)
        if (t >= 0)
            ++d.count[static_cast<size_t>(t)];
    return d;
}

// Whether a run of pixels in row y from x0 to xe holds one that spread t is
// to draw.
bool wanted(const Drawn& d, const BoxRect& r, size_t t, int y, int x0, int xe)
{
    for (int x = x0; x < xe; ++x)
        if (d.by[pixel_index(x - r.x0, y - r.y0, r.width())] == static_cast<int>(t))
            return true;
    return false;
}

// The rectangles the t-th spread reaching r fills in it: runs of pixels its
// line gives that hold one it is to draw, stacked down the rows.
std::vector<BoxRect> spread_rects(const PlanReader& in, const PaintPlan& plan, const BoxRect& r, const Givers& g,
                                  const Drawn& d, size_t t)
{
    const PlanSpread& s = plan.spreads[g.spreads[t]];
    std::vector<PlanFill> fills;
    RunStack runs{fills, {}, {}};
    for (int y = r.y0; y < r.ye; ++y) {
        runs.new_row();
        for (int x = r.x0; x < r.xe;) {
            int end = x;
            while (end < r.xe && spread_gives(in, s, end, y))
                ++end;
            if (end > x && wanted(d, r, t, y, x, end))
                runs.add(PlanFill{0, BoxRect{x, y, end, y + 1}}, true);
            x = std::max(end, x + 1);
        }
    }
    std::vector<BoxRect> out;
    for (const PlanFill& f : fills)
        out.push_back(f.rect);
    return out;
}

// A way of drawing block r: a tile copied over it or not, images, and
// rectangles for the spreads reaching it; and the bytes it sends.
struct Refined {
    Givers givers;
    std::vector<BoxRect> images;
    std::vector<std::vector<BoxRect>> more;
    long bytes = 0;
};

Refined refined(const PlanReader& in, const BoxRect& r, const PaintPlan& plan, const PixelTile* tile)
{
    Refined out{givers_of(in, r, plan, tile), {}, {}, tile ? copy_bytes : 0};
    const Givers& g = out.givers;
    out.images = cover(g.rest);
    for (const BoxRect& i : out.images)
        out.bytes += image_bytes(i);
    const Drawn d = drawn_by(g, r, out.images);
    out.more.resize(g.spreads.size());
    for (size_t t = 0; t < g.spreads.size(); ++t)
        if (d.count[t] > 0) {
            out.more[t] = spread_rects(in, plan, r, g, d, t);
            out.bytes += fill_rect * static_cast<long>(out.more[t].size());
        }
    return out;
}

// Block r, about to be sent as an image or as fills of budget bytes, drawn
// instead from the kept tile of its size closest to it, the spreads whose
// lines give its pixels and images of the rest, whichever of these with or
// without the tile sends the fewest bytes, when that is fewer than budget.
// An image would have been kept as a tile: so is the block drawn in its
// place (keep), copied into one from where it was drawn, the same bytes.
bool refine(const PlanReader& in, const BoxRect& r, long budget, bool keep, PaintPlan& plan)
{
    Refined best = refined(in, r, plan, nullptr);
    if (const PixelTile* tile = closest_tile(words_of(in, r), r.width(), r.height())) {
        Refined over_tile = refined(in, r, plan, tile);
        if (over_tile.bytes < best.bytes)
            best = std::move(over_tile);
    }
    if (best.bytes >= budget)
        return false;
    if (best.givers.tile)
        plan.copies.push_back(PlanCopy{best.givers.tile, r});
    plan.images.insert(plan.images.end(), best.images.begin(), best.images.end());
    for (size_t t = 0; t < best.givers.spreads.size(); ++t) {
        auto& to = plan.spreads[best.givers.spreads[t]].more;
        to.insert(to.end(), best.more[t].begin(), best.more[t].end());
    }
    if (keep)
        plan.captures.push_back(r);
    return true;
}

} // namespace

void refine_blocks(const PlanReader& in, PaintPlan& plan)
{
    std::vector<BoxRect> puts;
    for (const BoxRect& r : plan.puts)
        if (static_cast<long>(r.width()) * r.height() < min_tile_pixels || !refine(in, r, image_bytes(r), true, plan))
            puts.push_back(r);
    plan.puts.swap(puts);
    for (const FillBlock& b : plan.fill_blocks)
        if (!refine(in, b.at, b.bytes, false, plan))
            plan.fills.insert(plan.fills.end(), b.fills.begin(), b.fills.end());
    plan.fill_blocks.clear();
}
