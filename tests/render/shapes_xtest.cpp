/*
 * Paints faces, outlines, labels and panels into the fixture's window and compares the pixels read
 * back with the style's colours. Tests that don't call use_theme_look expect flat faces in exact
 * colours; after that call faces are shaded unless a style has smooth set to false. Calls are
 * linked by state: a shaded fill can make the next outline call draw nothing, and fill_panel
 * leaves a flag that take_panel_shaded reads and clears, so the order of calls within a test
 * matters. The last test draws one scene outside and inside a frame and compares the whole window.
 */
#include "tests/render/render_fixture.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/rounded_geometry.h"
#include "toolkit/render/shapes.h"

#include <functional>
#include <vector>

namespace {

using Shapes = RenderTest;

const Rgb white{255, 255, 255};

TEST_F(Shapes, PlainRoundedFaceLeavesCornersUntouched)
{
    Style s = plain_style(6);
    fill_rounded_box(display, window, gc, s, 10, 10, 110, 50);
    EXPECT_EQ(rgb_at(window, 10, 10), 0xFFFFFFu) << "cut corner";
    // A fill leaves out x2 and y2, so the last pixel of 10..110 by 10..50 is (109, 49).
    EXPECT_EQ(rgb_at(window, 109, 49), 0xFFFFFFu) << "cut corner";
    EXPECT_EQ(rgb_at(window, 16, 10), rgb_hex(s.fill)) << "top edge after the radius";
    EXPECT_EQ(rgb_at(window, 60, 30), rgb_hex(s.fill));
    EXPECT_EQ(rgb_at(window, 110, 30), 0xFFFFFFu) << "x2 is outside the face";
}

TEST_F(Shapes, SquareOrTooSmallRadiusIsOneRectangle)
{
    Style s = plain_style(0);
    fill_rounded_box(display, window, gc, s, 10, 10, 110, 50);
    EXPECT_EQ(rgb_at(window, 10, 10), rgb_hex(s.fill));
    EXPECT_EQ(rgb_at(window, 109, 49), rgb_hex(s.fill));
    // The height is 22 - 10 = 12 and 2 * 6 = 12, the tallest box that radius 6 still leaves
    // square.
    Style r6 = plain_style(6);
    fill_rounded_box(display, window, gc, r6, 150, 10, 200, 22);
    EXPECT_EQ(rgb_at(window, 150, 10), rgb_hex(r6.fill)) << "2r is not less than the height 12";
}

TEST_F(Shapes, OutlineSquareAndRounded)
{
    Style square = plain_style(0);
    outline_rounded_box(display, window, gc, square, 10, 10, 60, 40);
    EXPECT_EQ(rgb_at(window, 10, 10), rgb_hex(square.border));
    EXPECT_EQ(rgb_at(window, 60, 40), rgb_hex(square.border)) << "XDrawRectangle reaches x2, y2";
    EXPECT_EQ(rgb_at(window, 30, 20), 0xFFFFFFu);
    Style rounded = plain_style(6);
    // This box is 10 high, less than twice the radius, yet its corner must stay cut: the outline
    // does not turn square where a fill of that height would.
    outline_rounded_box(display, window, gc, rounded, 100, 10, 160, 20);
    EXPECT_EQ(rgb_at(window, 130, 10), rgb_hex(rounded.border)) << "top line";
    EXPECT_EQ(rgb_at(window, 100, 10), 0xFFFFFFu) << "corner is an arc";
}

TEST_F(Shapes, DrawBoxLabelBaselineAndCentring)
{
    Style s = plain_style();
    fill(window, white, 0, 0, 300, 200);
    // Box (0,0)-(100,24), ascent 11, descent 2: baseline floor((24 + 11 - 2) / 2) = 16;
    // "Hi" is two cells wide: x = floor((100 - 2 * cell) / 2).
    const int cell = XTextWidth(s.font, "H", 1);
    const int left = (100 - 2 * cell) / 2;
    // Rows 5, 15 and 16 below follow from these two metrics, so a font with others stops the test
    // here.
    ASSERT_EQ(s.font->ascent, 11);
    ASSERT_EQ(s.font->descent, 2);
    draw_box_label(display, window, gc, s, 0, 0, 100, 24, "Hi");
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, 100, 24, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // The bounds start inverted, so the first inked pixel replaces all four.
    int min_x = 1000, max_x = -1, min_y = 1000, max_y = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 100; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                min_y = std::min(min_y, y);
                max_y = std::max(max_y, y);
            }
    XDestroyImage(image);
    EXPECT_GE(min_x, left);
    EXPECT_LT(max_x, left + 2 * cell);
    EXPECT_GE(min_y, 16 - 11);
    EXPECT_LE(max_y, 15) << "H and i stand on the baseline row 16";
    // Without any ink the bounds stay at 1000 and -1 and pass the four checks above; only this one
    // fails then, as it also does for ink a single column wide.
    EXPECT_GT(max_x, min_x);

    fill(window, white, 0, 0, 300, 200);
    draw_box_label(display, window, gc, s, 0, 30, 4, 54, "Hi");
    EXPECT_EQ(rgb_at(window, 2, 40), 0xFFFFFFu) << "a box no wider than twice the inset draws nothing";
}

TEST_F(Shapes, ShadedFillHandsOverToOutline)
{
    use_theme_look();
    Style s = plain_style(6, 1);
    fill_rounded_box(display, window, gc, s, 20, 20, 120, 50);
    unsigned edge = rgb_at(window, 70, 20);
    // If the shaded edge happened to equal the border colour, a skipped outline could not be told
    // from a drawn one.
    ASSERT_NE(edge, rgb_hex(s.border)) << "the shaded face's own edge";
    outline_rounded_box(display, window, gc, s, 20, 20, 120, 50);
    EXPECT_EQ(rgb_at(window, 70, 20), edge) << "the first outline is skipped";
    outline_rounded_box(display, window, gc, s, 20, 20, 120, 50);
    EXPECT_EQ(rgb_at(window, 70, 20), rgb_hex(s.border)) << "the second one draws";

    // At width 2 the outline call straight after the fill must draw, where at width 1 it was
    // skipped.
    Style thick = plain_style(6, 2);
    fill_rounded_box(display, window, gc, thick, 20, 80, 120, 110);
    outline_rounded_box(display, window, gc, thick, 20, 80, 120, 110);
    EXPECT_EQ(rgb_at(window, 70, 80), rgb_hex(thick.border)) << "width 2 is drawn over the shaded face";
}

TEST_F(Shapes, FillPanelPlainAndShaded)
{
    Style s = plain_style();
    // A colour found in neither the style nor the arguments shows that the unshaded panel is
    // painted with the GC's foreground.
    XSetForeground(display, gc, pixel(Rgb{1, 2, 3}));
    fill_panel(display, window, gc, s, white, true, 1.0, 10, 10, 60, 40, true);
    EXPECT_FALSE(take_panel_shaded());
    EXPECT_EQ(rgb_at(window, 10, 10), 0x010203u) << "classic look: the GC's foreground, square";

    use_theme_look();
    fill_panel(display, window, gc, s, white, true, 1.0, 20, 60, 220, 160, true);
    EXPECT_TRUE(take_panel_shaded());
    EXPECT_FALSE(take_panel_shaded()) << "cleared by the reading";
    // White takes the style fill (200, 100, 50): the interior shows its gradient.
    unsigned mid = rgb_at(window, 120, 110);
    // Row 110 is the middle of 60..160, where the gradient should be close to the fill itself; the
    // tolerance of 15 covers what shading still shifts.
    EXPECT_NEAR(static_cast<int>(mid >> 16), 200, 15);
    EXPECT_NEAR(static_cast<int>((mid >> 8) & 0xFF), 100, 15);

    // Only exact white is replaced by the style fill. One step less in blue keeps its own colour,
    // so green stays above 230 instead of falling to about 100.
    fill_panel(display, window, gc, s, Rgb{255, 255, 254}, true, 1.0, 20, 60, 220, 160, true);
    mid = rgb_at(window, 120, 110);
    EXPECT_GT(static_cast<int>((mid >> 8) & 0xFF), 230) << "near-white stays near-white";

    // The flag from the call before was not read, so this also needs an unshaded call to leave it
    // false whatever was there.
    fill_panel(display, window, gc, s, white, false, 1.0, 20, 60, 220, 160, true);
    EXPECT_FALSE(take_panel_shaded());
}

TEST_F(Shapes, DrawBoxShadedHasNoExtraOutline)
{
    use_theme_look();
    Style s = plain_style(6, 3);
    draw_box(display, window, gc, s, 20, 20, 120, 50);
    // Unlike a separate fill and outline at width 2, draw_box must add no outline even at width 3.
    unsigned inside = rgb_at(window, 70, 22);
    EXPECT_NE(inside, rgb_hex(s.border)) << "no 3-pixel outline over the shaded box";
    Style flat = plain_style(0, 1);
    // The theme look is still on; this style opts out, so its fill and border must appear in their
    // exact colours.
    flat.smooth = false;
    draw_box(display, window, gc, flat, 150, 20, 200, 50);
    EXPECT_EQ(rgb_at(window, 150, 20), rgb_hex(flat.border));
    EXPECT_EQ(rgb_at(window, 170, 30), rgb_hex(flat.fill));
}

// What the plain primitives draw in a frame is unknown to the frame: a shaded
// box whose shadow falls on it afterwards reads it back, and shows what the
// same box composed over the window's pixels shows.
TEST_F(Shapes, APlainPrimitiveInAFrameIsReadUnderTheNextShadow)
{
    use_theme_look();
    Style flat = plain_style(6);
    flat.smooth = false;
    Style text = plain_style(6);
    text.text_pixel = pixel(Rgb{250, 250, 0});
    const Rgb ground{46, 52, 64};
    // Each entry paints somewhere in rows 82 to 99. The box drawn afterwards ends at row 80 and
    // its shadow covers rows 80 to 92, so the two overlap. The lambdas hold references to the
    // styles above, which must outlive the loop.
    const std::vector<std::pair<const char*, std::function<void()>>> plain{
        {"a face not shaded", [&] { fill_rounded_box(display, window, gc, flat, 60, 84, 180, 100); }},
        {"an outline", [&] { outline_rounded_box(display, window, gc, flat, 60, 84, 180, 100); }},
        {"a panel not shaded",
         [&] {
             fill_panel(display, window, gc, flat, Rgb{200, 0, 0}, false, 1.0, 60, 84, 180, 100, false);
         }},
        {"a label", [&] { draw_box_label(display, window, gc, text, 40, 82, 200, 96, "MMMMMMMMMMMMMMMMMMMMMMMM"); }},
    };
    const Style shaded = plain_style(6);
    for (const auto& entry : plain) {
        SCOPED_TRACE(entry.first);
        const std::function<void()>& draw_plain = entry.second;
        const auto draw = [&] {
            fill(window, ground, 0, 0, 300, 200);
            // The window and the record of known pixels must get the same ground colour, or the
            // shadow would blend over a colour that isn't there.
            known_fill(window, BoxRect{0, 0, 300, 200}, pixel(ground));
            // The unshaded panel takes its colour from the GC, so it is set again before each
            // drawing.
            XSetForeground(display, gc, pixel(Rgb{200, 0, 0}));
            draw_plain();
            // Its shadow reaches 13 rows below it, over the plain drawing.
            draw_box(display, window, gc, shaded, 50, 50, 150, 80);
        };
        // Drawn with no box context, this pass gives the reference pixels; the same lambda then
        // runs inside a frame.
        draw();
        const std::vector<unsigned> reference = drawable_pixels(display, window, 0, 0, 300, 200);
        Damage all;
        all.add(BoxRect{0, 0, 300, 200});
        known_frame_start(window, all);
        const BoxContext context{window, 300, 200, &all, [](const BoxRect&) { return uint64_t{1}; }, 0};
        frame_record.draws.assign(1, 1);
        frame_record.box_context = &context;
        draw();
        // The context is a local of this loop pass, so the pointer is cleared before it dangles
        // and before the next entry draws its reference.
        frame_record.box_context = nullptr;
        known_frame_end();
        forget_frame();
        EXPECT_EQ(drawable_pixels(display, window, 0, 0, 300, 200), reference);
    }
}

} // namespace
