/*
 * On a 16-bit display shaded boxes are refused without drawing and rounded boxes get a plain face;
 * the test needs a server running at depth 16.
 */
#include "tests/render/render_fixture.h"
#include "toolkit/render/shaded_box.h"
#include "toolkit/render/shapes.h"

namespace {

using Depth16 = RenderTest;

TEST_F(Depth16, ShadedBoxesDeclineAndPrimitivesDrawPlain)
{
    ASSERT_EQ(DefaultDepth(display, screen), 16);
    use_theme_look();
    const Rgb c{200, 100, 50};
    EXPECT_FALSE(draw_shaded_box(display, window, gc, 10, 10, 110, 40, 6, c, c, c, 1.0, nullptr));
    // (0, 0) lies outside the box and still shows the window's background.
    EXPECT_EQ(rgb_at(window, 60, 25), rgb_at(window, 0, 0)) << "nothing drawn";

    Style s = plain_style(6);
    fill_rounded_box(display, window, gc, s, 10, 10, 110, 40);
    EXPECT_EQ(rgb_at(window, 60, 25), s.fill_pixel & 0xFFFFu) << "the plain face in the style's pixel";
    EXPECT_EQ(rgb_at(window, 10, 10), rgb_at(window, 0, 0)) << "the plain rounded corner is left alone";
}

} // namespace
