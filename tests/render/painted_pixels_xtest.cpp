// Marked pixels drawn as fills, spread lines, images and copies of kept
// tiles: whatever the mix, the target ends up with the marked pixels and
// nothing else changed.
#include "tests/render/render_fixture.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/painted_pixels.h"
#include "toolkit/render/pixel_index.h"
#include "toolkit/render/pixel_tiles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr int target_w = 300;
constexpr int target_h = 200;

// What lies on the target before a draw: two colours in a checker of 3 x 3
// cells, so a pixel drawn where it should not be shows.
uint32_t ground_at(int x, int y)
{
    return (x / 3 + y / 3) % 2 ? 0x204060u : 0x605040u;
}

struct Pattern {
    const char* name;
    // The pixel's mark and word, by its place in v.
    std::function<PaintMark(int, int)> mark;
    std::function<uint32_t(int, int)> word;
};

const BoxRect v{40, 30, 200, 150};
// Where a test tells the box's straight part: this far inside v.
constexpr int straight_inset = 14;

// A box: a one-pixel border, rows of a gradient in steps of 7 rows, a
// shadow-like fade below and beside it, corners of noise; nothing drawn
// outside the rounded shape, and a hole of pixels left alone inside it.
PaintMark box_mark(int x, int y)
{
    const int h = v.height();
    // Holes in the left corners only: the right ones may go as images.
    const bool corner = x < 12 && (y < 12 || y >= h - 12);
    if (corner && (x + y) % 5 == 0)
        return leave_pixel;
    if (x >= 70 && x < 76 && y >= 50 && y < 53)
        return leave_pixel;
    if (x < 4 || y < 2)
        return same_pixel;
    return paint_pixel;
}

uint32_t box_word(int x, int y)
{
    const int w = v.width();
    const int h = v.height();
    if ((x < 12 || x >= w - 12) && (y < 12 || y >= h - 12))
        return 0x010203u * static_cast<uint32_t>((x * 7 + y * 13) % 61);
    if (x < 8 || x >= w - 8)
        return 0x101010u + static_cast<uint32_t>(x % 8) * 0x020202u;
    if (y == 12 || y == h - 13)
        return 0xff0000u;
    if (y > h - 12)
        return 0x000010u * static_cast<uint32_t>(y - (h - 12));
    return 0x304050u + static_cast<uint32_t>(y / 7) * 0x010101u;
}

// A rounded box: rows of a gradient inside, a rim just inside its sides
// that changes from row to row, a band outside its edge that fades with the
// distance along the sides and is noise along the arcs, the ground beyond; a hole in the body, and pixels left alone
// beyond the band in the lower left corner. Most of a corner's pixels are the sides' rows and the middle's column, but
// not the arc. Beyond the band in the upper left corner, left of the straight part, a ring of pixels has the ground's
// other colour: the lines beside it hold those words past their ends, and must not be spread there.
constexpr int round_radius = 20;
constexpr int round_band = 6;

// The distance from the box's edge outwards (negative inside), and whether
// the pixel is beside an arc.
std::pair<int, bool> round_distance(int x, int y)
{
    const int e = round_band + round_radius;
    const int cx = std::clamp(x, e, v.width() - 1 - e);
    const int cy = std::clamp(y, e, v.height() - 1 - e);
    const int d = static_cast<int>(std::sqrt(static_cast<double>((x - cx) * (x - cx) + (y - cy) * (y - cy))));
    return {d - round_radius, cx != x && cy != y};
}

bool round_ring(int x, int y)
{
    const auto [d, arc] = round_distance(x, y);
    return arc && x < straight_inset && y < v.height() / 2 && d >= round_band && d < round_band + 4;
}

PaintMark round_mark(int x, int y)
{
    const int d = round_distance(x, y).first;
    if (round_ring(x, y))
        return paint_pixel;
    if (d >= round_band)
        return x < v.width() / 2 && y > v.height() / 2 && (x + y) % 7 == 0 ? leave_pixel : same_pixel;
    if (x >= 70 && x < 74 && y >= 60 && y < 62)
        return leave_pixel;
    return paint_pixel;
}

uint32_t round_word(int x, int y)
{
    const auto [d, arc] = round_distance(x, y);
    if (round_ring(x, y))
        return ground_at(v.x0 + x, v.y0 + y) ^ 0x204060u ^ 0x605040u;
    if (d == -1 && !arc)
        return 0x500000u | (static_cast<uint32_t>(y) * 37u % 64u) << 8;
    if (d < 0)
        return 0x304050u + static_cast<uint32_t>(y / 7) * 0x010101u;
    if (arc)
        return (static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u) & 0x3F3F3Fu;
    return 0x080808u * static_cast<uint32_t>(round_band - d);
}

const std::vector<Pattern>& patterns()
{
    static const std::vector<Pattern> all{
        {"box", box_mark, box_word},
        {"rounded box", round_mark, round_word},
        {"noise", [](int x, int y) { return (x * y) % 11 ? paint_pixel : leave_pixel; },
         [](int x, int y) {
             return (static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u) & 0xFFFFFFu;
         }},
        {"noise with no hole", [](int, int) { return paint_pixel; },
         [](int x, int y) {
             return (static_cast<uint32_t>(x) * 40503u ^ static_cast<uint32_t>(y) * 2654435761u) & 0xFFFFFFu;
         }},
        {"stripes of few colours", [](int, int y) { return y % 17 == 3 ? leave_pixel : paint_pixel; },
         [](int x, int y) { return (x / 5 + y / 9) % 3 ? 0x00ff00u : 0x0000ffu; }},
        {"rings of three colours", [](int, int) { return paint_pixel; },
         [](int x, int y) {
             const uint32_t colours[] = {0x102030u, 0x405060u, 0x708090u};
             return colours[(x * x + 2 * y * y) / 97 % 3];
         }},
        {"every pixel alike", [](int, int) { return paint_pixel; }, [](int, int) { return 0x123456u; }},
        {"nothing painted", [](int, int) { return leave_pixel; }, [](int, int) { return 0xffffffu; }},
    };
    return all;
}

// A same_pixel's word is what the target holds there.
PaintedPixels painted(const Pattern& p, const BoxRect& at)
{
    PaintedPixels out;
    out.v = at;
    for (int y = 0; y < at.height(); ++y)
        for (int x = 0; x < at.width(); ++x) {
            const PaintMark m = p.mark(x, y);
            out.paint.push_back(m);
            out.words.push_back(m == same_pixel ? ground_at(at.x0 + x, at.y0 + y) : p.word(x, y));
        }
    return out;
}

class PaintedPixelsTest : public RenderTest {
protected:
    void lay_ground(Drawable d)
    {
        for (int y = 0; y < target_h; y += 3)
            for (int x = 0; x < target_w; x += 3) {
                XSetForeground(display, gc, ground_at(x, y));
                XFillRectangle(display, d, gc, x, y, 3, 3);
            }
    }

    // The pixels that differ from the ground with p drawn on it.
    size_t wrong(Drawable d, const PaintedPixels& p)
    {
        const std::vector<unsigned> seen = drawable_pixels(display, d, 0, 0, target_w, target_h);
        size_t n = 0;
        for (int y = 0; y < target_h; ++y)
            for (int x = 0; x < target_w; ++x) {
                uint32_t want = ground_at(x, y);
                const BoxRect& r = p.v;
                if (x >= r.x0 && x < r.xe && y >= r.y0 && y < r.ye) {
                    const size_t i = pixel_index(x - r.x0, y - r.y0, r.width());
                    if (p.paint[i] != leave_pixel)
                        want = p.words[i];
                }
                n += seen[pixel_index(x, y, target_w)] != want;
            }
        return n;
    }

    Pixmap target()
    {
        return XCreatePixmap(display, DefaultRootWindow(display), target_w, target_h,
                             static_cast<unsigned>(DefaultDepth(display, screen)));
    }
};

// On a pixmap (tiles kept) and on a window (none), with and without the
// box's straight part told.
TEST_F(PaintedPixelsTest, OnlyTheMarkedPixelsChange)
{
    const Pixmap pixmap = target();
    for (const Pattern& p : patterns())
        for (const bool on_pixmap : {true, false})
            for (const BoxRect& straight : {BoxRect{}, BoxRect{v.x0 + straight_inset, v.y0 + straight_inset,
                                                               v.xe - straight_inset, v.ye - straight_inset}}) {
                SCOPED_TRACE(std::string(p.name) + (on_pixmap ? ", pixmap" : ", window") +
                             (straight.empty() ? "" : ", straight part told"));
                const Drawable d = on_pixmap ? pixmap : window;
                lay_ground(d);
                const PaintedPixels pixels = painted(p, v);
                draw_painted(display, d, gc, pixels, straight, 0, 0, on_pixmap);
                EXPECT_EQ(wrong(d, pixels), 0u);
            }
    XFreePixmap(display, pixmap);
}

// Drawn moved by an offset, as into a box's kept composite.
TEST_F(PaintedPixelsTest, AnOffsetMovesEveryPixel)
{
    const Pixmap pixmap = target();
    lay_ground(pixmap);
    const Pattern& box = patterns()[0];
    PaintedPixels at_origin = painted(box, BoxRect{0, 0, v.width(), v.height()});
    PaintedPixels moved = at_origin;
    moved.v = v;
    // The same_pixels are the ground where the pixels land.
    for (size_t i = 0; i < moved.words.size(); ++i)
        if (moved.paint[i] == same_pixel)
            moved.words[i] = ground_at(v.x0 + static_cast<int>(i % static_cast<size_t>(v.width())),
                                       v.y0 + static_cast<int>(i / static_cast<size_t>(v.width())));
    draw_painted(display, pixmap, gc, moved, BoxRect{}, 0, 0, true);
    EXPECT_EQ(wrong(pixmap, moved), 0u);
    lay_ground(pixmap);
    PaintedPixels shifted = moved;
    shifted.v = BoxRect{v.x0 - 10, v.y0 - 5, v.xe - 10, v.ye - 5};
    draw_painted(display, pixmap, gc, shifted, BoxRect{}, 10, 5, true);
    EXPECT_EQ(wrong(pixmap, moved), 0u);
    XFreePixmap(display, pixmap);
}

// The same box again elsewhere makes no tile of its own, draws the same
// pixels there, and sends fewer requests than the first: its corners were
// kept, whether sent as images or drawn by the lines beside them.
TEST_F(PaintedPixelsTest, TheSameBlocksAgainAreCopiedFromTheirTiles)
{
    const Pixmap pixmap = target();
    for (const Pattern* box : {&patterns()[0], &patterns()[1]}) {
        SCOPED_TRACE(box->name);
        close_tiles(display);
        lay_ground(pixmap);
        const PaintedPixels first = painted(*box, v);
        const unsigned long before_first = XNextRequest(display);
        draw_painted(display, pixmap, gc, first, BoxRect{}, 0, 0, true);
        const unsigned long first_requests = XNextRequest(display) - before_first;
        const long kept = frame_record.tiles.pixels;
        EXPECT_GT(kept, 0) << "its corners and lines kept";
        // Moved by whole cells of the ground, so its same_pixels stay the same.
        const PaintedPixels second = painted(*box, BoxRect{v.x0 + 6, v.y0 + 6, v.xe + 6, v.ye + 6});
        lay_ground(pixmap);
        const unsigned long before_second = XNextRequest(display);
        draw_painted(display, pixmap, gc, second, BoxRect{}, 0, 0, true);
        EXPECT_LT(XNextRequest(display) - before_second, first_requests);
        EXPECT_EQ(frame_record.tiles.pixels, kept) << "no new tile";
        EXPECT_EQ(wrong(pixmap, second), 0u);
    }
    XFreePixmap(display, pixmap);
}

// A tile is found by its words, not by their digest alone.
TEST_F(PaintedPixelsTest, ATileUnderTheSameKeyWithOtherWordsIsNotFound)
{
    const std::vector<uint32_t> words{1, 2, 3, 4};
    PixelTile other;
    other.width = 2;
    other.height = 2;
    other.words = {1, 2, 3, 5};
    other.pixmap =
        XCreatePixmap(display, DefaultRootWindow(display), 2, 2, static_cast<unsigned>(DefaultDepth(display, screen)));
    frame_record.tiles.by_words.emplace(tile_key(words, 2, 2), other);
    EXPECT_EQ(find_tile(words, 2, 2), nullptr);
    const PixelTile& kept = put_tile(display, words, 2, 2);
    EXPECT_EQ(find_tile(words, 2, 2), &kept);
    EXPECT_EQ(find_tile(words, 4, 1), nullptr) << "the same words in another shape";
}

} // namespace
