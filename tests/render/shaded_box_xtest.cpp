#include "tests/render/render_fixture.h"
#include "toolkit/render/shaded_box.h"
#include "toolkit/render/shaded_box_cache.h"

namespace {

using ShadedBox = RenderTest;

const Rgb top{100, 150, 200};
const Rgb bottom{0, 50, 100};
const Rgb border{255, 0, 0};
const Rgb known{40, 80, 120};

bool draw(Display* display, Drawable d, GC gc, int x1, int y1, int x2, int y2, const Rgb* background = nullptr)
{
    return draw_shaded_box(display, d, gc, x1, y1, x2, y2, 6, top, bottom, border, 1.0, background);
}

// A 100 x 30 box at (50, 50), radius 6, shadow_alpha 0.45, offset 6, blur 16, margin 24.
TEST_F(ShadedBox, ComposesOverTheDrawablesPixels)
{
    use_theme_look();
    fill(window, known, 0, 0, 300, 200);
    ASSERT_TRUE(draw(display, window, gc, 50, 50, 150, 80));
    // Interior row 15: t = 15 / 29; red lround(100 - 100 t) = 48, green 98, blue 148.
    EXPECT_EQ(rgb_at(window, 100, 65), 0x306294u);
    // The image corner (26, 26) is outside box and shadow: alpha 0 keeps the drawable's pixel.
    EXPECT_EQ(rgb_at(window, 26, 26), rgb_hex(known));
    EXPECT_EQ(rgb_at(window, 25, 25), rgb_hex(known)) << "outside the image";
    // Box pixel (50, 33), 3 rows below the box: the shadow box moved down 6 gives sd_s = 3.5 - 6 = -2.5,
    // t = 0.5 + 2.5 / 16 = 0.65625, smooth(t) = 0.72675, s = 0.45 * 0.72675 = 0.32704, alpha
    // lround(83.395) = 83; over 40, 80, 120: c * 172 / 255 rounded down = 26, 53, 80.
    EXPECT_EQ(rgb_at(window, 100, 83), 0x1a3550u);
}

TEST_F(ShadedBox, ClipsToTheDrawable)
{
    use_theme_look();
    fill(window, known, 0, 0, 300, 200);
    ASSERT_TRUE(draw(display, window, gc, 0, 0, 40, 20)) << "the margin above and left lies outside";
    // Row 10 of a 20-pixel box: t = 10 / 19; red lround(100 - 52.63) = 47, green 97, blue 147.
    EXPECT_EQ(rgb_at(window, 20, 10), 0x2f6193u);
    ASSERT_TRUE(draw(display, window, gc, 280, 180, 320, 220)) << "reaches past the right and bottom edges";
    // Row 10 of a 40-pixel box: t = 10 / 39; red lround(100 - 25.64) = 74, green 124, blue 174.
    EXPECT_EQ(rgb_at(window, 290, 190), 0x4a7caeu);
    // Row 19: t = 19 / 39; red lround(100 - 48.72) = 51, green 101, blue 151.
    EXPECT_EQ(rgb_at(window, 299, 199), 0x336597u);
    EXPECT_TRUE(draw(display, window, gc, 400, 300, 450, 350)) << "wholly outside counts as drawn";
    EXPECT_EQ(rgb_at(window, 299, 199), 0x336597u) << "and changes nothing";
}

TEST_F(ShadedBox, DeclinesBoxesOfTwoPixelsOrLess)
{
    use_theme_look();
    fill(window, known, 0, 0, 300, 200);
    EXPECT_FALSE(draw(display, window, gc, 10, 10, 110, 12));
    EXPECT_FALSE(draw(display, window, gc, 10, 10, 12, 110));
    EXPECT_EQ(rgb_at(window, 50, 11), rgb_hex(known)) << "nothing drawn on a decline";
    EXPECT_TRUE(draw(display, window, gc, 10, 100, 13, 103)) << "3 x 3 is shaded";
}

TEST_F(ShadedBox, FailedReadBackComposesOverTheFlatBackground)
{
    use_theme_look();
    // Partly off the 1920-pixel screen, so reading the image back fails with BadMatch.
    Window off = make_window(1800, 100, 300, 200, true);
    const Rgb background{90, 30, 60};
    ASSERT_TRUE(draw(display, off, gc, 20, 20, 120, 50, &background));
    // (0, 0) is box pixel (-20, -20): no shadow, the flat background.
    EXPECT_EQ(rgb_at(off, 0, 0), 0x5a1e3cu);
    // Box pixel (50, 33), s = 0.32704 as above: lround(c - c s) = 61, 20, 40, not the window's white.
    EXPECT_EQ(rgb_at(off, 70, 53), 0x3d1428u);
    EXPECT_EQ(rgb_at(off, 70, 35), 0x306294u) << "interior row 15 as over real pixels";
    XSync(display, False);
    XDestroyWindow(display, off);
}

TEST_F(ShadedBox, DarkAndLightThemesCacheSeparately)
{
    shaded_box_cache().clear();
    use_theme_look(Rgb{13, 17, 23});
    ASSERT_TRUE(draw(display, window, gc, 50, 50, 150, 80));
    ASSERT_EQ(shaded_box_cache().size(), 1u);
    const ShadedBoxSpec dark = shaded_box_cache().begin()->first;
    EXPECT_DOUBLE_EQ(dark.shadow_alpha, 0.45);
    EXPECT_EQ(shaded_box_cache().begin()->second.width, 148);
    EXPECT_EQ(shaded_box_cache().begin()->second.height, 78);
    rounded_look.shadow_strength = 0.18;
    ASSERT_TRUE(draw(display, window, gc, 50, 50, 150, 80));
    EXPECT_EQ(shaded_box_cache().size(), 2u);
    ASSERT_TRUE(draw(display, window, gc, 50, 50, 150, 80));
    EXPECT_EQ(shaded_box_cache().size(), 2u) << "a repeat is a hit";
}

} // namespace
