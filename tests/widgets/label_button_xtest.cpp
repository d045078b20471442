/*
 * Draws labels and buttons into an X window and reads the pixels back to check their geometry and
 * colours. Each test builds a widget on the fixture's display objects, sets its public fields,
 * calls draw() and samples the window; a field takes effect at the next draw(). Drawings pile up
 * in the window, so a test calls clear() where pixels of an earlier state would spoil a count.
 * Both fixture names are aliases of one class and serve only to group the tests.
 */
#include "tests/widgets/draw_fixture.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/label.h"

namespace {

using LabelDraw = WidgetDrawTest;
using ButtonDraw = WidgetDrawTest;

// The zero count for the disabled label means something only while this equals the colour an
// enabled label draws with; the highlight test, which expects some of these pixels, guards that.
const Rgb text_colour{20, 20, 20};

TEST_F(LabelDraw, HighlightRectangleUnderTheSpan)
{
    Label label(display, screen, window, gc, &ctx, 10, 10, 200, 30);
    label.text = "Hello World";
    label.show_highlight = true;
    // Byte positions with the end exclusive: 6 to 11 covers "World", so the pixel column at 12 +
    // 11 cells is white again.
    label.highlight_start = 6;
    label.highlight_end = 11;
    label.draw();
    // Line height 15, top 10 + int((30 - 15) * 0.5) = 17; rectangle from x 12 + 6 cells, y 18, 13 high.
    const int c = cell();
    const Rgb h = label.highlight;
    EXPECT_EQ(rgb_at(window, 12 + 6 * c, 18), rgb_hex(h));
    EXPECT_EQ(rgb_at(window, 12 + 6 * c - 1, 18), 0xFFFFFFu);
    EXPECT_EQ(rgb_at(window, 12 + 11 * c - 1, 30), rgb_hex(h));
    EXPECT_EQ(rgb_at(window, 12 + 11 * c, 18), 0xFFFFFFu);
    EXPECT_EQ(rgb_at(window, 12 + 6 * c, 17), 0xFFFFFFu);
    EXPECT_EQ(rgb_at(window, 12 + 6 * c, 31), 0xFFFFFFu);
    EXPECT_GT(count(text_colour, 12 + 6 * c, 18, 5 * c, 13), 0) << "text drawn over the highlight";

    // Each entry breaks one condition for the highlight: the flag is off, the start is negative,
    // or the label wraps. The end stays 11 throughout.
    const struct {
        bool show;
        int start;
        bool wrap;
    } none[] = {{false, 6, false}, {true, -1, false}, {true, 6, true}};
    for (const auto& n : none) {
        clear();
        label.show_highlight = n.show;
        label.highlight_start = n.start;
        label.wrap = n.wrap;
        // Eight cells are too narrow for the eleven of "Hello World", so the wrapping case really
        // breaks the line; 210 restores x1 + 200.
        label.x2 = n.wrap ? label.x1 + 8 * c : 210;
        label.draw();
        EXPECT_EQ(count(h, 0, 0, 300, 60), 0) << n.show << " " << n.start << " " << n.wrap;
    }
}

TEST_F(LabelDraw, OnlyLinesThatFitAreDrawn)
{
    Label label(display, screen, window, gc, &ctx, 10, 50, 300, 26);
    label.wrap = true;
    // The extra 4 pixels are the inset of 2 on each side.
    label.x2 = label.x1 + 4 + 5 * cell(); // one five-letter word per line
    label.text = "aaaaa bbbbb ccccc";
    label.draw();
    // Three lines of 15 in 26 pixels: top 50 + int(-9.5) = 41; lines at 41 and 56, the third at 71 would end at 86.
    EXPECT_GT(differing(0, 41, 300, 15), 0);
    EXPECT_GT(differing(0, 56, 300, 15), 0);
    // The label's bottom is 50 + 26 = 76: the second line ends at 71 and fits, the third does not.
    // The first line starts above y1 and is still expected, so only the bottom edge cuts lines
    // off.
    EXPECT_EQ(differing(0, 71, 300, 30), 0);
}

TEST_F(LabelDraw, AlignmentDisabledAndInvisible)
{
    Label label(display, screen, window, gc, &ctx, 10, 10, 200, 20);
    label.text = "abc";
    label.h_align = 1.0;
    label.draw();
    const int c = cell();
    EXPECT_EQ(differing(210 - 2, 0, 100, 40), 0) << "right end at x2 - 2";
    // With the strips before and after it, this pins three cells ending at 208: ink in the last
    // cell, nothing right of it and nothing left of 208 - 3 cells.
    EXPECT_GT(differing(210 - 2 - c, 0, c, 40), 0);
    EXPECT_EQ(differing(0, 0, 210 - 2 - 3 * c, 40), 0);

    clear();
    label.enabled = false;
    label.draw();
    EXPECT_GT(count(label.disabled_text, 0, 0, 300, 40), 0);
    EXPECT_EQ(count(text_colour, 0, 0, 300, 40), 0);
    // Set after the label has already drawn with the old triple, so a colour looked up once and
    // kept would fail here.
    label.disabled_text = Rgb{0, 128, 255};
    label.draw();
    EXPECT_GT(count(Rgb{0, 128, 255}, 0, 0, 300, 40), 0) << "a triple changed after construction";

    clear();
    label.visible = false;
    label.draw();
    EXPECT_EQ(differing(0, 0, 300, 40), 0);
}

TEST_F(ButtonDraw, FaceFocusRingAndPressedFillClassic)
{
    Button b(display, screen, window, gc, &ctx, 20, 20, 120, 34);
    b.text = "Refresh";
    const Style& s = ctx.styles[0];
    b.draw();
    // Two pixels inside the place of the focus ring at x 23, so the same point shows the face
    // colour with and without the ring.
    EXPECT_EQ(rgb_at(window, 25, 30), rgb_hex(s.fill));
    EXPECT_EQ(rgb_at(window, 20, 20), rgb_hex(s.border));
    EXPECT_GT(count(s.text, 20, 20, 120, 34), 0) << "caption";
    EXPECT_EQ(rgb_at(window, 23, 30), rgb_hex(s.fill)) << "no focus ring before a click";

    // The press sets both the pressed state and the focus; the next draw shows them as the
    // alternate fill and the ring.
    ASSERT_TRUE(b.press(30, 30, 1));
    b.draw();
    EXPECT_EQ(rgb_at(window, 25, 30), rgb_hex(s.alt_fill)) << "pressed: the alternate fill";
    EXPECT_EQ(rgb_at(window, 23, 30), rgb_hex(s.border)) << "focus ring at x1 + 3";
    EXPECT_EQ(rgb_at(window, 60, 23), rgb_hex(s.border));
    EXPECT_EQ(rgb_at(window, 20 + 3 + 114, 30), rgb_hex(s.border)) << "ring width x2 - x1 - 6";

    // The point lies far outside the button, yet the release is consumed because the press began
    // on it. It ends the pressed state but not the focus.
    ASSERT_TRUE(b.release(500, 300, 1));
    b.draw();
    EXPECT_EQ(rgb_at(window, 25, 30), rgb_hex(s.fill)) << "unpressed after a release outside";
    EXPECT_EQ(rgb_at(window, 23, 30), rgb_hex(s.border)) << "the ring stays";

    b.enabled = false;
    b.draw();
    EXPECT_GT(count(Rgb{140, 140, 140}, 20, 20, 120, 34), 0) << "disabled caption";
    // No clear() comes before this draw, so the face must be painted over the old caption for the
    // count to reach zero.
    EXPECT_EQ(count(s.text, 20, 20, 120, 34), 0);

    b.inner_outline = true;
    // Taking the focus away leaves the inner outline, one pixel in from x1, as the thing under
    // test.
    b.focused = false;
    b.draw();
    EXPECT_EQ(rgb_at(window, 21, 30), rgb_hex(s.border)) << "inner outline";
}

TEST_F(ButtonDraw, ThemedFaceIsShadedAndPressedShowsTheAlternateColour)
{
    use_theme("nord");
    Button b(display, screen, window, gc, &ctx, 20, 40, 120, 34);
    b.text = "Stop";
    const Style& s = ctx.styles[0];
    b.draw();
    EXPECT_EQ(rgb_at(window, 20, 40), rgb_hex(background)) << "rounded corner leaves the window colour";
    // A shaded face does not match the style's fill exactly, so each channel may be off by 16: a
    // wanted 100 accepts 84 to 116.
    auto near = [](unsigned got, const Rgb& want) {
        const int r = static_cast<int>(got >> 16 & 0xFF), g = static_cast<int>(got >> 8 & 0xFF),
                  bl = static_cast<int>(got & 0xFF);
        return std::abs(r - want.red) <= 16 && std::abs(g - want.green) <= 16 && std::abs(bl - want.blue) <= 16;
    };
    // Half the height down, 40 + 17, clear of the ring at x 23.
    const unsigned face = rgb_at(window, 30, 57);
    EXPECT_TRUE(near(face, s.fill)) << std::hex << face;
    EXPECT_GT(differing(20, 75, 120, 10), 0) << "drop shadow below the face";
    b.press(30, 57, 1);
    b.draw();
    const unsigned pressed = rgb_at(window, 30, 57);
    // Needed beside the tolerance check: if the two fills were close, an unchanged face could pass
    // as the pressed one.
    EXPECT_NE(pressed, face);
    EXPECT_TRUE(near(pressed, s.alt_fill)) << std::hex << pressed;
    EXPECT_EQ(rgb_at(window, 23, 57), rgb_hex(s.border)) << "focus ring";
}

} // namespace
