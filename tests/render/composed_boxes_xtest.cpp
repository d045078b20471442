#include "tests/render/render_fixture.h"
#include "toolkit/render/composed_boxes.h"
#include "toolkit/render/shaded_box.h"

#include <vector>

namespace {

using ComposedBoxes = RenderTest;

const Rgb top{100, 150, 200};
const Rgb bottom{0, 50, 100};
const Rgb border{255, 0, 0};
const Rgb ground{40, 80, 120};
const Rgb stripe_a{200, 10, 10};
const Rgb stripe_b{10, 200, 10};

// The 100 x 30 box at (50, 50); its shadow reaches 13 rows below it.
bool draw_box(Display* display, Drawable d, GC gc)
{
    return draw_shaded_box(display, d, gc, 50, 50, 150, 80, 6, top, bottom, border, 1.0, nullptr);
}

std::vector<unsigned long> pixels(Display* display, Drawable d)
{
    std::vector<unsigned long> out;
    XImage* image = XGetImage(display, d, 0, 0, 300, 200, AllPlanes, ZPixmap);
    for (int y = 0; image && y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            out.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    if (image)
        XDestroyImage(image);
    return out;
}

TEST_F(ComposedBoxes, KeptCompositeIsReusedOnlyWhileWhatLiesUnderItIsTheSame)
{
    use_theme_look();
    Window reference = make_window(400, 0, 300, 200, true);
    uint64_t under = 1;
    BoxContext context{window, 300, 200, [&](int, int, int, int) { return under; }};
    const auto paint = [&](Drawable d, const Rgb& stripe, bool kept) {
        fill(d, ground, 0, 0, 300, 200);
        fill(d, stripe, 40, 82, 120, 6);
        box_context = kept ? &context : nullptr;
        const bool drawn = draw_box(display, d, gc);
        box_context = nullptr;
        return drawn;
    };
    const auto same = [&] { return pixels(display, window) == pixels(display, reference); };

    // First use: read back and composed, the same pixels as the reference path.
    ASSERT_TRUE(paint(window, stripe_a, true));
    ASSERT_TRUE(paint(reference, stripe_a, false));
    EXPECT_TRUE(same());
    const unsigned shadow_over_a = rgb_at(reference, 100, 85);
    EXPECT_TRUE(drawn_box_extent.any);
    // The shadow, moved down 6 and blurred, paints up to 13 rows below the
    // box (rows 80..92) and one row above it.
    EXPECT_EQ(drawn_box_extent.y0, 49);
    EXPECT_EQ(drawn_box_extent.y1, 93);

    // What lies under it changed and the digest says so: composed anew.
    under = 2;
    ASSERT_TRUE(paint(window, stripe_b, true));
    ASSERT_TRUE(paint(reference, stripe_b, false));
    EXPECT_TRUE(same());
    const unsigned shadow_over_b = rgb_at(reference, 100, 85);
    ASSERT_NE(shadow_over_a, shadow_over_b);

    // The digest unchanged: the kept composite is copied as it is, shadow over
    // stripe b included, although stripe a is under it now.
    ASSERT_TRUE(paint(window, stripe_a, true));
    EXPECT_EQ(rgb_at(window, 100, 85), shadow_over_b) << "a copy, not a read-back";
    // Outside the pixels the box paints, the copy changes nothing.
    EXPECT_EQ(rgb_at(window, 41, 85), rgb_hex(stripe_a));
    XDestroyWindow(display, reference);
}

} // namespace
