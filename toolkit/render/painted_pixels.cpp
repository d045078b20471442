#include "toolkit/render/painted_pixels.h"

#include <algorithm>
#include <utility>

#include "toolkit/render/block_refine.h"
#include "toolkit/render/box_compose.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/painted_plan.h"
#include "toolkit/render/pixel_tiles.h"
#include "toolkit/render/x_rectangle.h"

namespace {

// Repeated columns or rows worth stretching one of them across.
constexpr int min_stretch = 3;
constexpr int max_depth = 6;
// The fewest rows of a flat band worth cutting along.
constexpr int min_band = 8;

BoxRect required_box(const PlanReader& in, const BoxRect& r)
{
    BoxRect box{r.xe, r.ye, r.x0, r.y0};
    for (int y = r.y0; y < r.ye; ++y)
        for (int x = r.x0; x < r.xe; ++x)
            if (in.required(x, y))
                box =
                    BoxRect{std::min(box.x0, x), std::min(box.y0, y), std::max(box.xe, x + 1), std::max(box.ye, y + 1)};
    return box;
}

bool any_required(const PlanReader& in, const BoxRect& r)
{
    for (int y = r.y0; y < r.ye; ++y)
        for (int x = r.x0; x < r.xe; ++x)
            if (in.required(x, y))
                return true;
    return false;
}

// Column x is column x + 1 over r's rows (or row y row y + 1 over its columns).
bool same_line(const PlanReader& in, const BoxRect& r, int at, bool columns)
{
    const size_t w = static_cast<size_t>(in.width());
    const size_t step = columns ? w : 1;
    const size_t next = columns ? 1 : w;
    size_t i = columns ? pixel_index(at, r.y0, in.width()) : pixel_index(r.x0, at, in.width());
    for (int n = columns ? r.height() : r.width(); n > 0; --n, i += step)
        if (!in.same_at(i, i + next))
            return false;
    return true;
}

// The runs of one colour along column (or row) from, stretched over
// [from, to) of r.
void stretch_runs(const PlanReader& in, const BoxRect& r, int from, int to, bool columns, PaintPlan& plan)
{
    const int at = from;
    const int n = columns ? r.ye : r.xe;
    for (int k = columns ? r.y0 : r.x0; k < n;) {
        const int x = columns ? at : k;
        const int y = columns ? k : at;
        int end = k + 1;
        if (!in.drawable(x, y)) {
            k = end;
            continue;
        }
        while (end < n && in.same(x, y, columns ? at : end, columns ? end : at))
            ++end;
        const BoxRect rect = columns ? BoxRect{from, k, to, end} : BoxRect{k, from, end, to};
        if (any_required(in, rect))
            plan.fills.push_back(PlanFill{in.word(x, y), rect});
        k = end;
    }
}

// Runs of one colour in each row that draw a required pixel, each merged
// with the same run in the row above.
void row_runs(const PlanReader& in, const BoxRect& r, std::vector<PlanFill>& out)
{
    RunStack runs{out, {}, {}};
    for (int y = r.y0; y < r.ye; ++y) {
        runs.new_row();
        for (int x = r.x0; x < r.xe;) {
            int end = x + 1;
            if (!in.drawable(x, y)) {
                x = end;
                continue;
            }
            while (end < r.xe && in.same(x, y, end, y))
                ++end;
            const BoxRect run{x, y, end, y + 1};
            runs.add(PlanFill{in.word(x, y), run}, any_required(in, run));
            x = end;
        }
    }
}

long colours_in(std::vector<PlanFill>::const_iterator from, std::vector<PlanFill>::const_iterator to)
{
    std::vector<uint32_t> seen;
    for (auto it = from; it != to; ++it)
        seen.push_back(it->colour);
    std::sort(seen.begin(), seen.end());
    return std::unique(seen.begin(), seen.end()) - seen.begin();
}

bool all_drawable(const PlanReader& in, const BoxRect& r)
{
    for (int y = r.y0; y < r.ye; ++y)
        for (int x = r.x0; x < r.xe; ++x)
            if (!in.drawable(x, y))
                return false;
    return true;
}

long fill_bytes(const PaintPlan& plan, size_t from)
{
    const auto first = plan.fills.cbegin() + static_cast<std::ptrdiff_t>(from);
    return fill_rect * static_cast<long>(plan.fills.size() - from) + fill_colour * colours_in(first, plan.fills.cend());
}

// A block with nothing repeated: its runs as fills; or, when it may draw
// every pixel, a copy of a kept tile of it, or an image of it, whichever is
// fewest bytes. Fills of a block that may draw every pixel are left to be
// refined when tiles are kept.
void block(const PlanReader& in, const BoxRect& r, PaintPlan& plan)
{
    const size_t from = plan.fills.size();
    row_runs(in, r, plan.fills);
    const long as_fills = fill_bytes(plan, from);
    const long as_image = image_bytes(r);
    if (!all_drawable(in, r))
        return;
    const PixelTile* tile =
        plan.keep && copy_bytes < as_fills ? find_tile(words_of(in, r), r.width(), r.height()) : nullptr;
    if (!tile && as_image >= as_fills) {
        if (plan.keep) {
            const auto first = plan.fills.begin() + static_cast<std::ptrdiff_t>(from);
            plan.fill_blocks.push_back(FillBlock{r, std::vector<PlanFill>(first, plan.fills.end()), as_fills});
            plan.fills.resize(from);
        }
        return;
    }
    plan.fills.resize(from);
    if (tile)
        plan.copies.push_back(PlanCopy{tile, r});
    else
        plan.puts.push_back(r);
}

// The pixels of lines [from, to) (columns, or rows) at places [a, b) along
// them.
BoxRect slice(int from, int to, bool columns, int a, int b)
{
    return columns ? BoxRect{from, a, to, b} : BoxRect{a, from, b, to};
}

bool gives_all(const PlanReader& in, const PlanSpread& s, const BoxRect& r)
{
    for (int y = r.y0; y < r.ye; ++y)
        for (int x = r.x0; x < r.xe; ++x)
            if (!in.drawable(x, y) || !spread_gives(in, s, x, y))
                return false;
    return true;
}

// How many places from one end of lines [from, to) of r (from the far end
// when back is set) a spread gives whole, and which: the most of any.
std::pair<size_t, int> given_end(const PlanReader& in, const BoxRect& r, int from, int to, bool columns, bool back,
                                 const PaintPlan& plan)
{
    const int a = columns ? r.y0 : r.x0;
    const int b = columns ? r.ye : r.xe;
    std::pair<size_t, int> best{0, 0};
    for (size_t k = 0; k < plan.spreads.size(); ++k) {
        int n = 0;
        while (n < b - a) {
            const int at = back ? b - 1 - n : a + n;
            if (!gives_all(in, plan.spreads[k], slice(from, to, columns, at, at + 1)))
                break;
            ++n;
        }
        if (n > best.second)
            best = {k, n};
    }
    return best;
}

// Gives the ends of lines [from, to) of r that spreads already in the plan
// give whole to those spreads, and returns the rest of r.
BoxRect give_ends(const PlanReader& in, const BoxRect& r, int from, int to, bool columns, PaintPlan& plan)
{
    const int a = columns ? r.y0 : r.x0;
    const int b = columns ? r.ye : r.xe;
    const auto [front_spread, front] = given_end(in, r, from, to, columns, false, plan);
    if (front == b - a) {
        plan.spreads[front_spread].more.push_back(slice(from, to, columns, a, b));
        return BoxRect{};
    }
    const auto [back_spread, back] = given_end(in, r, from, to, columns, true, plan);
    // A rectangle given to a spread costs what two pixels of a line do.
    const int cut_front = front > 2 || front + back >= b - a ? front : 0;
    const int cut_back = back > 2 || front + back >= b - a ? std::min(back, b - a - cut_front) : 0;
    if (cut_front > 0)
        plan.spreads[front_spread].more.push_back(slice(from, to, columns, a, a + cut_front));
    if (cut_back > 0)
        plan.spreads[back_spread].more.push_back(slice(from, to, columns, b - cut_back, b));
    return columns ? BoxRect{r.x0, a + cut_front, r.xe, b - cut_back}
                   : BoxRect{a + cut_front, r.y0, b - cut_back, r.ye};
}

// Line from (a column, or a row) repeated over [from, to) of r: fills of its
// runs of one colour; or, where every pixel may be drawn, a fill with the
// line's tile (kept, or put now), whichever is fewer bytes. Its ends that
// lines already spread give go with those.
void stretch(const PlanReader& in, const BoxRect& whole, int from, int to, bool columns, PaintPlan& plan)
{
    const BoxRect r = plan.keep ? give_ends(in, whole, from, to, columns, plan) : whole;
    if (r.empty())
        return;
    const size_t first = plan.fills.size();
    stretch_runs(in, r, from, to, columns, plan);
    const BoxRect across = columns ? BoxRect{from, r.y0, to, r.ye} : BoxRect{r.x0, from, r.xe, to};
    if (!plan.keep || !all_drawable(in, across))
        return;
    const BoxRect line = columns ? BoxRect{from, r.y0, from + 1, r.ye} : BoxRect{r.x0, from, r.xe, from + 1};
    const PixelTile* tile = find_tile(words_of(in, line), line.width(), line.height());
    const long line_bytes = tile ? copy_bytes : image_bytes(line);
    if (line_bytes + tile_fill_bytes >= fill_bytes(plan, first))
        return;
    plan.fills.resize(first);
    plan.spreads.push_back(PlanSpread{line, across, tile, {}});
}

void split(const PlanReader& in, BoxRect r, int depth, bool columns, PaintPlan& plan);

// Column (or row) at is one pixel down r's rows (across its columns).
bool flat_line(const PlanReader& in, const BoxRect& r, int at, bool columns)
{
    const int n = columns ? r.ye : r.xe;
    for (int k = (columns ? r.y0 : r.x0) + 1; k < n; ++k)
        if (columns ? !in.same(at, k, at, r.y0) : !in.same(k, at, r.x0, at))
            return false;
    return true;
}

// Lines [a, b) of r: repeated, or each flat (then one line the other way
// stretches down them).
struct LineRun {
    int a;
    int b;
    bool flat;
};

std::vector<LineRun> line_runs(const PlanReader& in, const BoxRect& r, bool columns)
{
    const int from = columns ? r.x0 : r.y0;
    const int to = columns ? r.xe : r.ye;
    std::vector<LineRun> runs;
    for (int k = from; k < to;) {
        int end = k + 1;
        while (end < to && same_line(in, r, end - 1, columns))
            ++end;
        int flat = k;
        while (end - k < min_stretch && flat < to && flat_line(in, r, flat, columns))
            ++flat;
        if (end - k >= min_stretch)
            runs.push_back(LineRun{k, end, false});
        else if (flat - k >= min_stretch)
            runs.push_back(LineRun{k, end = flat, true});
        k = end;
    }
    return runs;
}

// Cuts r across (columns: into column ranges), stretching each run of at
// least min_stretch repeated or flat lines and splitting what lies between
// them the other way; false when there is no such run.
bool cut(const PlanReader& in, const BoxRect& r, int depth, bool columns, PaintPlan& plan)
{
    const std::vector<LineRun> runs = line_runs(in, r, columns);
    if (runs.empty())
        return false;
    auto part = [&](int a, int b) { return columns ? BoxRect{a, r.y0, b, r.ye} : BoxRect{r.x0, a, r.xe, b}; };
    int rest = columns ? r.x0 : r.y0;
    auto between = [&](int a, int b) {
        if (a < b)
            split(in, part(a, b), depth + 1, !columns, plan);
    };
    for (const LineRun& run : runs) {
        between(rest, run.a);
        if (run.flat)
            stretch(in, part(run.a, run.b), columns ? r.y0 : r.x0, columns ? r.ye : r.xe, !columns, plan);
        else
            stretch(in, r, run.a, run.b, columns, plan);
        rest = run.b;
    }
    between(rest, columns ? r.xe : r.ye);
    return true;
}

// The rows of r over which at least min_stretch neighbouring columns each
// keep one pixel, chosen among the longest such stretch of each column for
// the most pixels, and with at least min_band rows; empty when there is none.
BoxRect flat_band(const PlanReader& in, const BoxRect& r)
{
    BoxRect best{};
    std::vector<std::pair<int, int>> tried;
    for (int x = r.x0; x < r.xe; ++x)
        for (int y = r.y0; y < r.ye;) {
            int end = y + 1;
            while (end < r.ye && in.same(x, end, x, y))
                ++end;
            const std::pair<int, int> rows{y, end};
            y = end;
            if (rows.second - rows.first < min_band || std::find(tried.begin(), tried.end(), rows) != tried.end())
                continue;
            tried.push_back(rows);
            for (const LineRun& run : line_runs(in, BoxRect{r.x0, rows.first, r.xe, rows.second}, true)) {
                const BoxRect band{run.a, rows.first, run.b, rows.second};
                if (run.flat && band.width() * band.height() > best.width() * best.height())
                    best = band;
            }
        }
    return best;
}

// Cuts r into the rows above, along and below its flat band, if it has one
// that is not all its rows.
bool cut_at_band(const PlanReader& in, const BoxRect& r, int depth, PaintPlan& plan)
{
    const BoxRect band = flat_band(in, r);
    if (band.empty() || (band.y0 == r.y0 && band.ye == r.ye))
        return false;
    for (const auto& [y0, ye] : {std::pair<int, int>{r.y0, band.y0}, std::pair<int, int>{band.y0, band.ye},
                                 std::pair<int, int>{band.ye, r.ye}})
        if (y0 < ye)
            split(in, BoxRect{r.x0, y0, r.xe, ye}, depth + 1, true, plan);
    return true;
}

void split(const PlanReader& in, BoxRect r, int depth, bool columns, PaintPlan& plan)
{
    r = required_box(in, r);
    if (r.empty())
        return;
    if (depth < max_depth &&
        (cut(in, r, depth, columns, plan) || cut(in, r, depth, !columns, plan) || cut_at_band(in, r, depth, plan)))
        return;
    block(in, r, plan);
}

void send_fills(Display* display, Drawable d, GC gc, std::vector<PlanFill>& fills, int dx, int dy)
{
    std::stable_sort(fills.begin(), fills.end(),
                     [](const PlanFill& a, const PlanFill& b) { return a.colour < b.colour; });
    std::vector<XRectangle> rects;
    for (size_t i = 0; i < fills.size();) {
        size_t end = i;
        rects.clear();
        while (end < fills.size() && fills[end].colour == fills[i].colour)
            rects.push_back(x_rectangle(moved(fills[end++].rect, dx, dy)));
        XSetForeground(display, gc, fills[i].colour);
        XFillRectangles(display, d, gc, rects.data(), static_cast<int>(rects.size()));
        i = end;
    }
}

void send_copy(Display* display, Drawable d, GC gc, const PixelTile& tile, const BoxRect& r, int dx, int dy)
{
    XCopyArea(display, tile.pixmap, d, gc, 0, 0, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()),
              r.x0 + dx, r.y0 + dy);
}

// An image of r: onto d; or, kept, into a new tile copied onto d.
void send_put(Display* display, Drawable d, GC gc, const PlanReader& in, const BoxRect& r, bool keep, int dx, int dy)
{
    std::vector<uint32_t> words = words_of(in, r);
    if (!keep || static_cast<long>(words.size()) < min_tile_pixels) {
        put_words(display, d, gc, words, r.x0 + dx, r.y0 + dy, r.width(), r.height());
        return;
    }
    send_copy(display, d, gc, put_tile(display, std::move(words), r.width(), r.height()), r, dx, dy);
}

// The line's tile, kept or new, filling across.
void send_spread(Display* display, Drawable d, const PlanReader& in, const PlanSpread& s, int dx, int dy)
{
    const PixelTile& tile = s.tile ? *s.tile : put_tile(display, words_of(in, s.line), s.line.width(), s.line.height());
    std::vector<BoxRect> rects{moved(s.across, dx, dy)};
    for (const BoxRect& r : s.more)
        rects.push_back(moved(r, dx, dy));
    fill_with_tile(display, d, tile, s.across.x0 + dx, s.across.y0 + dy, rects);
}

// v in its own coordinates, cut where its straight part begins and ends:
// the columns across it whole, the bands beside it in three (above, beside
// and below it).
std::vector<BoxRect> cells_of(const BoxRect& v, const BoxRect& straight)
{
    const BoxRect all{0, 0, v.width(), v.height()};
    const BoxRect s = intersect(moved(straight, -v.x0, -v.y0), all);
    if (s.empty())
        return {all};
    std::vector<BoxRect> cells{BoxRect{s.x0, 0, s.xe, all.ye}};
    for (const auto& [x0, xe] : {std::pair<int, int>{0, s.x0}, std::pair<int, int>{s.xe, all.xe}})
        for (const auto& [y0, ye] :
             {std::pair<int, int>{0, s.y0}, std::pair<int, int>{s.y0, s.ye}, std::pair<int, int>{s.ye, all.ye}})
            if (x0 < xe && y0 < ye)
                cells.push_back(BoxRect{x0, y0, xe, ye});
    return cells;
}

} // namespace

void draw_painted(Display* display, Drawable d, GC gc, const PaintedPixels& p, const BoxRect& straight, int dx, int dy,
                  bool keep_tiles)
{
    const PlanReader in{p};
    PaintPlan plan;
    plan.keep = keep_tiles && frame_record.display == display;
    if (plan.keep)
        trim_tiles(display);
    for (const BoxRect& cell : cells_of(p.v, straight))
        split(in, cell, 0, true, plan);
    if (plan.keep)
        refine_blocks(in, plan);
    const int x = p.v.x0 + dx;
    const int y = p.v.y0 + dy;
    for (const PlanCopy& c : plan.copies)
        send_copy(display, d, gc, *c.tile, c.at, x, y);
    for (const PlanSpread& s : plan.spreads)
        send_spread(display, d, in, s, x, y);
    for (const BoxRect& r : plan.puts)
        send_put(display, d, gc, in, r, plan.keep, x, y);
    for (const BoxRect& r : plan.images)
        send_put(display, d, gc, in, r, false, x, y);
    send_fills(display, d, gc, plan.fills, x, y);
    for (const BoxRect& r : plan.captures)
        copy_tile(display, d, r.x0 + x, r.y0 + y, words_of(in, r), r.width(), r.height());
}
