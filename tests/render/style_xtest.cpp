/*
 * Registers styles with add_style() against a live X server, then checks the pixels and fonts they
 * received and how text is fitted with a real font. Standard output is captured around the
 * registrations, because falling back to another font has to stay silent. Fonts are compared by
 * pointer, which works because one name gives one cached XFontStruct.
 */
#include "tests/render/render_fixture.h"
#include "toolkit/render/font_cache.h"
#include "toolkit/render/text_width.h"

namespace {

using Styles = RenderTest;

// Borrows the fixture's display and window. The GC is the screen's default one, which belongs to
// Xlib and must not be freed by a test.
UiContext context_for(Display* display, Window window)
{
    UiContext ctx;
    ctx.display = display;
    ctx.window = window;
    ctx.screen = DefaultScreen(display);
    ctx.gc = DefaultGC(display, ctx.screen);
    return ctx;
}

TEST_F(Styles, RegistersPixelsColoursAndFont)
{
    UiContext ctx = context_for(display, window);
    testing::internal::CaptureStdout();
    add_style(ctx, "default", Rgb{225, 225, 225}, Rgb{120, 120, 120}, Rgb{60, 60, 60}, Rgb{20, 20, 20}, 6, 1,
              "-misc-fixed-medium-r-normal--13-*");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(ctx.styles.size(), 1u);
    const Style& s = ctx.styles[0];
    // The mask drops bits above the 24 colour bits, which a deeper visual may set. 225 is 0xE1 and
    // 20 is 0x14.
    EXPECT_EQ(s.fill_pixel & 0xFFFFFF, 0xe1e1e1u);
    EXPECT_EQ(s.text_pixel & 0xFFFFFF, 0x141414u);
    EXPECT_EQ(s.border, (Rgb{60, 60, 60}));
    EXPECT_TRUE(s.smooth);
    EXPECT_EQ(s.radius, 6);
    EXPECT_NE(s.font, nullptr);
    EXPECT_EQ(font_height(s.font), 13);
}

TEST_F(Styles, UnknownAndEmptyFontNamesFallBackToFixed)
{
    UiContext ctx = context_for(display, window);
    // Loaded before the styles, so that their fallback has to return this very pointer rather than
    // an equal font.
    XFontStruct* fixed = load_font_cached(display, "fixed");
    testing::internal::CaptureStdout();
    add_style(ctx, "a", Rgb{}, Rgb{}, Rgb{}, Rgb{}, 0, 1, "-no-such-font-*");
    add_style(ctx, "b", Rgb{}, Rgb{}, Rgb{}, Rgb{}, 0, 1, "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(ctx.styles.size(), 2u);
    EXPECT_EQ(ctx.styles[0].font, fixed);
    EXPECT_EQ(ctx.styles[1].font, fixed);
}

TEST_F(Styles, FitTextWithARealFont)
{
    Style s = plain_style();
    // XTextWidth reads through the font pointer, so a null font has to end the test here.
    ASSERT_NE(s.font, nullptr);
    const int cell = XTextWidth(s.font, "a", 1);
    // The server may pick the 6- or the 7-pixel cell of the 13-pixel fixed font.
    ASSERT_GE(cell, 5);
    EXPECT_EQ(fit_text(s, "abcdef", 6 * cell), "abcdef");
    // With a 6-pixel cell the width is 35: "abc..." would need 36, "ab..." takes 30. One pixel
    // under three cells is 17, too little for the 18 of the ellipsis but enough for two letters at
    // 12.
    EXPECT_EQ(fit_text(s, "abcdef", 6 * cell - 1), "ab...") << "five cells with the ellipsis";
    EXPECT_EQ(fit_text(s, "abcdef", 3 * cell - 1), "ab") << "narrower than the ellipsis";
    EXPECT_EQ(fit_text(s, "abcdef", 3 * cell), "...");
    EXPECT_EQ(fit_text(s, "abcdef", 0), "");
    EXPECT_EQ(text_width(s.font, "abcdef"), 6 * cell);
}

} // namespace
