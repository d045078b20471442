// What a frame knows it has drawn, against what the server holds: every
// pixel it claims to know is the server's, and what it cannot know (outside
// the damage, drawn by a GC that does not paint its foreground as it is,
// before the frame, on another drawable) it does not claim.
#include "tests/render/render_fixture.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/pixel_index.h"

#include <vector>

namespace {

constexpr int size_w = 120;
constexpr int size_h = 80;

class KnownPixelsTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        pixmap = XCreatePixmap(display, DefaultRootWindow(display), size_w, size_h,
                               static_cast<unsigned>(DefaultDepth(display, screen)));
        everything.add(BoxRect{0, 0, size_w, size_h});
    }
    void TearDown() override
    {
        known_frame_end();
        XFreePixmap(display, pixmap);
        RenderTest::TearDown();
    }

    // A fill the frame is told of.
    void told_fill(const BoxRect& r, unsigned long pixel)
    {
        XSetForeground(display, gc, pixel);
        XFillRectangle(display, pixmap, gc, r.x0, r.y0, static_cast<unsigned>(r.width()),
                       static_cast<unsigned>(r.height()));
        known_fill(pixmap, r, pixel);
    }

    // The pixels claimed known that the server does not hold, and how many
    // are claimed.
    size_t wrong_claims(size_t* claimed = nullptr)
    {
        const BoxRect all{0, 0, size_w, size_h};
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> known;
        known_under(all, pixels, known);
        const std::vector<unsigned> seen = drawable_pixels(display, pixmap, 0, 0, size_w, size_h);
        size_t wrong = 0;
        size_t n = 0;
        for (size_t i = 0; i < known.size(); ++i)
            if (known[i]) {
                ++n;
                wrong += (pixels[i] & 0xFFFFFFu) != seen[i];
            }
        if (claimed)
            *claimed = n;
        return wrong;
    }

    bool known_at(int x, int y)
    {
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> known;
        known_under(BoxRect{x, y, x + 1, y + 1}, pixels, known);
        return known[0] != 0;
    }

    Pixmap pixmap = 0;
    Damage everything;
};

// Later layers over earlier ones; outside the damage nothing; a composite
// tells only what it painted; nothing without a frame or on another drawable.
TEST_F(KnownPixelsTest, LayersInTheirOrderInsideTheDamage)
{
    Damage left;
    left.add(BoxRect{0, 0, 60, size_h});
    known_frame_start(pixmap, left);
    told_fill(BoxRect{0, 0, size_w, size_h}, 0x102030);
    told_fill(BoxRect{10, 10, 50, 30}, 0x405060);
    known_unknown(pixmap, BoxRect{20, 20, 30, 25});
    PaintedPixels box;
    box.v = BoxRect{30, 40, 34, 41};
    box.words = {0xaa0000, 0xbb0000, 0xcc0000, 0xdd0000};
    box.paint = {paint_pixel, same_pixel, leave_pixel, paint_pixel};
    XSetForeground(display, gc, 0xaa0000);
    XDrawPoint(display, pixmap, gc, 30, 40);
    XSetForeground(display, gc, 0xdd0000);
    XDrawPoint(display, pixmap, gc, 33, 40);
    PixelRuns runs;
    keep_runs(box, runs);
    known_painted(pixmap, runs);
    known_fill(window, BoxRect{0, 0, size_w, size_h}, 0xffffff);

    size_t claimed = 0;
    EXPECT_EQ(wrong_claims(&claimed), 0u);
    EXPECT_EQ(claimed, 60u * size_h - 50u) << "the damage but for the unknown rectangle";
    EXPECT_FALSE(known_at(25, 22)) << "drawn over by something unknown";
    EXPECT_TRUE(known_at(15, 15));
    EXPECT_TRUE(known_at(31, 40)) << "a same_pixel is what lay under it";
    EXPECT_FALSE(known_at(70, 15)) << "outside the damage";
    known_frame_end();
    EXPECT_FALSE(known_at(15, 15)) << "no frame";
}

struct GcCase {
    const char* name;
    int function;
    unsigned long plane_mask;
    int line_width;
    int line_style;
    int join_style;
    bool fill_known;
    bool outline_known;
};

// Whatever the GC, what is claimed is what the server drew; the plain ones
// are claimed.
TEST_F(KnownPixelsTest, AFillOrOutlineIsKnownOnlyWhenItsGcDrawsPlainly)
{
    const GcCase cases[] = {
        {"plain, thin lines", GXcopy, AllPlanes, 0, LineSolid, JoinMiter, true, true},
        {"plain, lines 1 wide", GXcopy, AllPlanes, 1, LineSolid, JoinMiter, true, true},
        {"lines 1 wide, round joins", GXcopy, AllPlanes, 1, LineSolid, JoinRound, true, false},
        {"lines 3 wide", GXcopy, AllPlanes, 3, LineSolid, JoinMiter, true, false},
        {"dashed", GXcopy, AllPlanes, 1, LineOnOffDash, JoinMiter, true, false},
        {"xor", GXxor, AllPlanes, 0, LineSolid, JoinMiter, false, false},
        {"some planes", GXcopy, 0x00FF00, 0, LineSolid, JoinMiter, false, false},
    };
    const BoxRect fill{10, 10, 50, 40};
    const BoxRect outline{60, 10, 110, 60};
    for (const GcCase& c : cases) {
        SCOPED_TRACE(c.name);
        known_frame_start(pixmap, everything);
        told_fill(BoxRect{0, 0, size_w, size_h}, 0x202020);
        XGCValues v{};
        v.function = c.function;
        v.plane_mask = c.plane_mask;
        v.line_width = c.line_width;
        v.line_style = c.line_style;
        v.join_style = c.join_style;
        v.foreground = 0xc08040;
        GC drawing = XCreateGC(display, pixmap,
                               GCFunction | GCPlaneMask | GCLineWidth | GCLineStyle | GCJoinStyle | GCForeground, &v);
        XFillRectangle(display, pixmap, drawing, fill.x0, fill.y0, static_cast<unsigned>(fill.width()),
                       static_cast<unsigned>(fill.height()));
        known_gc_fill(display, pixmap, drawing, fill);
        XDrawRectangle(display, pixmap, drawing, outline.x0, outline.y0, static_cast<unsigned>(outline.width() - 1),
                       static_cast<unsigned>(outline.height() - 1));
        known_gc_outline(display, pixmap, drawing, outline);
        XFreeGC(display, drawing);
        EXPECT_EQ(wrong_claims(), 0u);
        EXPECT_EQ(known_at(20, 20), c.fill_known);
        EXPECT_EQ(known_at(outline.x0, 30), c.outline_known) << "its left edge";
        EXPECT_EQ(known_at(outline.x0 + 1, 30), c.outline_known) << "beside its left edge";
        EXPECT_TRUE(known_at(85, 35)) << "well inside the outline";
        known_frame_end();
    }
}

// A fill made before a frame is where the next frame on that drawable
// starts; not another's, and not the frame after.
TEST_F(KnownPixelsTest, AFillBeforeTheFrameIsWhereItsFrameStarts)
{
    XSetForeground(display, gc, 0x336699);
    XFillRectangle(display, pixmap, gc, 0, 0, size_w, size_h);
    known_filled_before_frame(window, BoxRect{0, 0, size_w, size_h}, 0x336699);
    known_frame_start(pixmap, everything);
    EXPECT_FALSE(known_at(5, 5)) << "filled was another drawable";
    known_frame_end();

    known_filled_before_frame(pixmap, BoxRect{0, 0, size_w, size_h}, 0x336699);
    known_frame_start(pixmap, everything);
    EXPECT_TRUE(known_at(5, 5));
    EXPECT_EQ(wrong_claims(), 0u);
    known_frame_end();
    known_frame_start(pixmap, everything);
    EXPECT_FALSE(known_at(5, 5)) << "the next frame finds what the last one drew";
}

} // namespace
