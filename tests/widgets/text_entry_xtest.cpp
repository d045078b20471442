#include <X11/keysym.h>

#include "tests/widgets/draw_fixture.h"
#include "toolkit/render/text_width.h"
#include "toolkit/widgets/text_entry.h"

namespace {

using EntryDraw = WidgetDrawTest;

TEST_F(EntryDraw, CaretAndSelectionClassic)
{
    TextEntry e(display, screen, window, gc, &ctx, 20, 20, 200, 34);
    e.set_text("abcdef");
    e.caret = Rgb{255, 0, 255};
    e.draw();
    const int c = cell();
    EXPECT_EQ(rgb_at(window, 25, 25), 0xFFFFFFu) << "field in background";
    EXPECT_EQ(rgb_at(window, 20, 20), rgb_hex(ctx.styles[0].border)) << "unfocused outline";
    EXPECT_EQ(count(e.caret, 20, 20, 200, 34), 0) << "no caret while unfocused";

    ASSERT_TRUE(e.press(28 + 2 * c, 30, 1));
    e.drag_to(28 + 4 * c);
    e.draw();
    // Selection from byte 2 to 4: (28 + 2c, 24, 2c, 34 - 8).
    EXPECT_EQ(rgb_at(window, 28 + 2 * c, 24), rgb_hex(e.selection));
    EXPECT_EQ(rgb_at(window, 28 + 2 * c - 1, 24), 0xFFFFFFu);
    EXPECT_EQ(rgb_at(window, 28 + 4 * c - 2, 24 + 25), rgb_hex(e.selection));
    EXPECT_EQ(rgb_at(window, 28 + 4 * c - 2, 24 + 26), 0xFFFFFFu);
    // Caret at byte 4 from y1 + 5 to y2 - 5, in the focus colour's outline.
    EXPECT_EQ(rgb_at(window, 28 + 4 * c, 25), rgb_hex(e.caret));
    EXPECT_EQ(rgb_at(window, 28 + 4 * c, 48), rgb_hex(e.caret));
    EXPECT_EQ(rgb_at(window, 28 + 4 * c, 51), 0xFFFFFFu);
    EXPECT_EQ(rgb_at(window, 20, 30), rgb_hex(e.focus_border)) << "focused outline";
}

TEST_F(EntryDraw, PlaceholderMaskedDisabledAndColourChanges)
{
    TextEntry e(display, screen, window, gc, &ctx, 20, 20, 200, 34);
    e.set_text("");
    e.draw();
    EXPECT_GT(count(e.placeholder_text, 20, 20, 200, 34), 0) << "placeholder";
    e.enabled = false;
    clear();
    e.draw();
    EXPECT_GT(count(e.placeholder_text, 20, 20, 200, 34), 0) << "placeholder also while disabled";
    EXPECT_EQ(rgb_at(window, 25, 25), rgb_hex(e.disabled_background));

    e.enabled = true;
    e.background = Rgb{250, 240, 200};
    e.draw();
    EXPECT_EQ(rgb_at(window, 25, 25), 0xFAF0C8u) << "a triple changed after construction";

    e.set_text("abc");
    e.masked = true;
    e.draw();
    Style s = ctx.styles[0];
    const int c = cell();
    XImage* masked = XGetImage(display, window, 28, 20, static_cast<unsigned>(3 * c), 34, AllPlanes, ZPixmap);
    e.reveal = true;
    e.draw();
    XImage* plain = XGetImage(display, window, 28, 20, static_cast<unsigned>(3 * c), 34, AllPlanes, ZPixmap);
    ASSERT_TRUE(masked && plain);
    int diff = 0;
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 3 * c; ++x)
            diff += XGetPixel(masked, x, y) != XGetPixel(plain, x, y);
    EXPECT_GT(diff, 0) << "masked shows '*', reveal shows the bytes";
    XDestroyImage(masked);
    XDestroyImage(plain);
    // Three '*' drawn at the byte positions equal three '*' drawn as one string.
    clear();
    e.reveal = false;
    e.draw();
    const int stars = count(s.text, 28, 20, 3 * c, 34);
    clear();
    XSetFont(display, gc, s.font->fid);
    XSetForeground(display, gc, s.text_pixel);
    XDrawString(display, window, gc, 28, 20 + (34 + s.font->ascent - s.font->descent) / 2, "***", 3);
    EXPECT_EQ(count(s.text, 28, 20, 3 * c, 34), stars);

    clear();
    e.visible = false;
    e.draw();
    EXPECT_EQ(differing(0, 0, 300, 80), 0);
}

TEST_F(EntryDraw, ThemedFieldAndFocusedEmptyEntry)
{
    use_theme("github-light");
    TextEntry e(display, screen, window, gc, &ctx, 20, 20, 60, 34);
    e.set_text("");
    e.placeholder = "";
    ASSERT_TRUE(e.press(50, 37, 1));
    e.draw();
    // Rounded inset 14: the caret of an empty entry stands at x1 + 14.
    EXPECT_EQ(rgb_at(window, 34, 30), rgb_hex(e.caret));
    EXPECT_EQ(rgb_at(window, 20, 20), rgb_hex(background)) << "cut corner";
    EXPECT_EQ(rgb_at(window, 50, 19), rgb_hex(e.focus_border)) << "two-pixel focus outline";
    EXPECT_EQ(rgb_at(window, 50, 20), rgb_hex(e.focus_border));
}

// Measuring per key grows with the text, not with its square (the draw once
// measured three prefixes per byte), and the width cache stays about 2 MB
// however long the text: texts over 256 bytes are measured, not kept.
TEST_F(EntryDraw, LongTextCostsLinearlyPerKeyAndTheCacheStaysBounded)
{
    TextEntry e(display, screen, window, gc, &ctx, 20, 20, 200, 34);
    e.digits_only = true;
    ASSERT_TRUE(e.press(30, 37, 1));
    const auto bytes_per_key = [&](size_t n) {
        e.set_text(std::string(n, '7'));
        e.draw();
        const size_t before = text_width_bytes_asked();
        EXPECT_TRUE(e.key(XK_8, "8"));
        e.draw();
        return text_width_bytes_asked() - before;
    };
    const size_t at_1000 = bytes_per_key(1000);
    const size_t at_4000 = bytes_per_key(4000);
    EXPECT_LT(at_1000, 10u * 1000);
    EXPECT_LT(at_4000, 10u * 4000);
    EXPECT_LT(at_4000, 6 * at_1000) << "four times the text, about four times the measuring";
    // A key is the font id (at most 20 digits), a NUL and at most 256 bytes.
    EXPECT_LE(text_width_cache_bytes(), 8193u * (20 + 1 + 256));
}

// One pass over the bytes draws each at its prefix's width, as measuring every
// prefix did: a scrolled long text, read against the bytes drawn one by one
// at XTextWidth of their prefix.
TEST_F(EntryDraw, BytesStandAtTheirPrefixWidths)
{
    TextEntry e(display, screen, window, gc, &ctx, 20, 20, 200, 34);
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('!' + i % 90);
    e.set_text(text);
    e.draw();
    const int scroll = e.scroll_x;
    ASSERT_GT(scroll, 0) << "the caret at the end scrolled the text";
    const Style s = ctx.styles[0];
    XImage* drawn = XGetImage(display, window, 20, 20, 200, 34, AllPlanes, ZPixmap);

    e.set_text("");
    e.placeholder = "";
    e.draw();
    XSetFont(display, gc, s.font->fid);
    XSetForeground(display, gc, s.text_pixel);
    const int baseline = 20 + (34 + s.font->ascent - s.font->descent) / 2;
    const int tx = 20 + 8; // the classic inset
    for (size_t i = 0; i < text.size(); ++i) {
        const int x = tx + XTextWidth(s.font, text.data(), static_cast<int>(i)) - scroll;
        const int w = XTextWidth(s.font, text.data() + i, 1);
        if (x + w > 23 && x < 217)
            XDrawString(display, window, gc, x, baseline, text.data() + i, 1);
    }
    XImage* expected = XGetImage(display, window, 20, 20, 200, 34, AllPlanes, ZPixmap);
    ASSERT_TRUE(drawn && expected);
    int diff = 0;
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 200; ++x)
            diff += XGetPixel(drawn, x, y) != XGetPixel(expected, x, y);
    EXPECT_EQ(diff, 0);
    XDestroyImage(drawn);
    XDestroyImage(expected);
}

} // namespace
