/*
 * Records what a frame paints on its target as layers in paint order, so the pixels under a
 * rectangle can be worked out here instead of being read back from the server. known_frame_start
 * opens the list, the fill, outline and painted calls append to it, known_under replays it over a
 * rectangle, and known_frame_end empties it. Between frames no layer is taken and nothing is
 * known. The damage and the composites' runs are held by pointer, so they must stay in place and
 * unchanged until the frame ends.
 */
#include "toolkit/render/known_pixels.h"

#include <algorithm>

#include "toolkit/render/frame_record.h"
#include "toolkit/render/pixel_index.h"

namespace {

KnownPixels& known()
{
    return frame_record.known;
}

KnownLayer* add_layer(Drawable d, const BoxRect& r, KnownLayer::Kind kind)
{
    KnownPixels& k = known();
    if (!k.damage || d != k.target || r.empty())
        return nullptr;
    // Entries past count are left from earlier frames and reused with their old pixel and
    // composite, so the caller must set the one its kind reads.
    if (k.count == k.layers.size())
        k.layers.emplace_back();
    KnownLayer& layer = k.layers[k.count++];
    layer.kind = kind;
    layer.rect = r;
    return &layer;
}

// Paints one layer into the rows of r.
void apply(const KnownLayer& layer, const BoxRect& r, std::vector<uint32_t>& pixels, std::vector<uint8_t>& known)
{
    const BoxRect c = intersect(layer.rect, r);
    if (c.empty())
        return;
    for (int y = c.y0; y < c.ye; ++y) {
        const size_t at = pixel_index(c.x0 - r.x0, y - r.y0, r.width());
        if (layer.kind == KnownLayer::Composite) {
            const PixelRuns& runs = *layer.composite;
            const size_t row = static_cast<size_t>(y - runs.v.y0);
            // Gaps between runs are skipped, so what earlier layers put there still shows.
            // row_start has one entry more than there are rows, which makes row + 1 valid on the
            // last row too.
            for (size_t k = runs.row_start[row]; k < runs.row_start[row + 1]; ++k) {
                const PixelRuns::Run& run = runs.runs[k];
                const int x0 = std::max(run.x0, c.x0);
                const int xe = std::min(run.xe, c.xe);
                if (x0 >= xe)
                    continue;
                // With r.x0 = 10, c.x0 = 12 and x0 = 15, at is 2 in the first row and from is 2 +
                // 3 = 5, the column 15 - 10.
                const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(at) + (x0 - c.x0);
                std::fill_n(pixels.begin() + from, xe - x0, run.word);
                std::fill_n(known.begin() + from, xe - x0, uint8_t{1});
            }
            continue;
        }
        // An Unknown layer sets the flags back to 0 over whatever earlier layers knew; the pixel
        // written with it is a leftover and means nothing.
        const uint8_t is_known = layer.kind == KnownLayer::Solid;
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(at), c.width(), layer.pixel);
        std::fill_n(known.begin() + static_cast<std::ptrdiff_t>(at), c.width(), is_known);
    }
}

// Outside the damage the target keeps what earlier frames left.
void forget_outside_damage(const Damage& damage, const BoxRect& r, std::vector<uint8_t>& known_flags,
                           std::vector<uint8_t>& inside)
{
    inside.assign(known_flags.size(), 0);
    for (const BoxRect& d : damage.rects) {
        const BoxRect c = intersect(d, r);
        for (int y = c.y0; y < c.ye; ++y)
            std::fill_n(inside.begin() + static_cast<std::ptrdiff_t>(pixel_index(c.x0 - r.x0, y - r.y0, r.width())),
                        c.width(), uint8_t{1});
    }
    for (size_t i = 0; i < known_flags.size(); ++i)
        known_flags[i] = static_cast<uint8_t>(known_flags[i] & inside[i]);
}

// Xlib's copy of gc's values: whether it paints its foreground as it is.
bool plain(Display* display, GC gc, XGCValues& v)
{
    // The line fields are not tested here: known_gc_outline reads them from v.
    const unsigned long mask =
        GCFunction | GCPlaneMask | GCForeground | GCLineWidth | GCLineStyle | GCJoinStyle | GCFillStyle;
    if (!XGetGCValues(display, gc, mask, &v)) {
        // known_gc_outline uses the width even after a failure, so it must not be left unset.
        v.line_width = 0;
        return false;
    }
    return v.function == GXcopy && v.fill_style == FillSolid && (~v.plane_mask & AllPlanes) == 0;
}

} // namespace

void known_frame_start(Drawable target, const Damage& damage)
{
    KnownPixels& k = known();
    k.target = target;
    k.damage = &damage;
    k.count = 0;
    k.composed_count = 0;
    // Must follow the lines above, since add_layer checks target and damage and counts from 0. The
    // earlier fill becomes the bottom layer, and is dropped below whether it matched or not, so it
    // serves one frame at most.
    if (k.filled == target)
        known_fill(target, k.filled_area, k.filled_pixel);
    k.filled = 0;
}

void known_frame_end()
{
    KnownPixels& k = known();
    k.damage = nullptr;
    k.count = 0;
    k.composed_count = 0;
}

void known_fill(Drawable d, const BoxRect& r, unsigned long pixel)
{
    if (KnownLayer* layer = add_layer(d, r, KnownLayer::Solid))
        layer->pixel = static_cast<uint32_t>(pixel);
}

void known_unknown(Drawable d, const BoxRect& r)
{
    add_layer(d, r, KnownLayer::Unknown);
}

void known_gc_fill(Display* display, Drawable d, GC gc, const BoxRect& r)
{
    XGCValues v;
    if (plain(display, gc, v))
        known_fill(d, r, v.foreground);
    else
        known_unknown(d, r);
}

void known_gc_outline(Display* display, Drawable d, GC gc, const BoxRect& r)
{
    XGCValues v;
    const bool exact = plain(display, gc, v) && v.line_style == LineSolid && v.line_width <= 1 &&
                       (v.line_width == 0 || v.join_style == JoinMiter);
    // A line that is not exact is given a margin on both sides: width 5 gives h = 3, so a left
    // edge at x = 10 makes columns 7 to 13 unknown. An exact one gives h = 0 and strips one pixel
    // thick.
    const int h = exact ? 0 : std::max(v.line_width, 1) / 2 + 1;
    const BoxRect o{r.x0 - h, r.y0 - h, r.xe + h, r.ye + h};
    for (const BoxRect& edge : {BoxRect{o.x0, o.y0, o.xe, r.y0 + h + 1}, BoxRect{o.x0, r.ye - 1 - h, o.xe, o.ye},
                                BoxRect{o.x0, o.y0, r.x0 + h + 1, o.ye}, BoxRect{r.xe - 1 - h, o.y0, o.xe, o.ye}}) {
        if (exact)
            known_fill(d, edge, v.foreground);
        else
            known_unknown(d, edge);
    }
}

void known_filled_before_frame(Drawable d, const BoxRect& r, unsigned long pixel)
{
    KnownPixels& k = known();
    k.filled = d;
    k.filled_area = r;
    k.filled_pixel = static_cast<uint32_t>(pixel);
}

// Joins neighbours in a row that are painted with the same word. From v.x0 = 20, painted words 7 7
// 9 and then an unpainted pixel give the runs 20..22 of 7 and 22..23 of 9.
void keep_runs(const PaintedPixels& p, PixelRuns& out)
{
    const BoxRect& v = p.v;
    out.v = v;
    out.row_start.clear();
    out.runs.clear();
    for (int y = 0; y < v.height(); ++y) {
        out.row_start.push_back(out.runs.size());
        const size_t row = pixel_index(0, y, v.width());
        for (int x = 0; x < v.width();) {
            const size_t at = row + static_cast<size_t>(x);
            int end = x + 1;
            if (p.paint[at] != paint_pixel) {
                x = end;
                continue;
            }
            while (end < v.width() && p.paint[row + static_cast<size_t>(end)] == paint_pixel &&
                   p.words[row + static_cast<size_t>(end)] == p.words[at])
                ++end;
            out.runs.push_back(PixelRuns::Run{v.x0 + x, v.x0 + end, p.words[at]});
            x = end;
        }
    }
    // Closes the last row, whose end is read from the entry after its own.
    out.row_start.push_back(out.runs.size());
}

void known_painted(Drawable d, const PixelRuns& runs)
{
    if (KnownLayer* layer = add_layer(d, runs.v, KnownLayer::Composite))
        layer->composite = &runs;
}

// Hands out a different entry on each call within a frame, so one composite's runs do not
// overwrite another's that a layer points to.
PixelRuns& known_frame_runs()
{
    KnownPixels& k = known();
    if (k.composed_count == k.composed.size())
        k.composed.emplace_back();
    return k.composed[k.composed_count++];
}

void known_under(const BoxRect& r, std::vector<uint32_t>& pixels, std::vector<uint8_t>& known_flags)
{
    const size_t n = r.empty() ? 0 : static_cast<size_t>(r.width()) * static_cast<size_t>(r.height());
    pixels.assign(n, 0);
    known_flags.assign(n, 0);
    KnownPixels& k = known();
    if (!k.damage || n == 0)
        return;
    // Oldest first, so a later layer replaces what it covers.
    for (size_t i = 0; i < k.count; ++i)
        apply(k.layers[i], r, pixels, known_flags);
    if (!k.damage->covers(r))
        forget_outside_damage(*k.damage, r, known_flags, k.inside);
}
