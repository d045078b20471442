#include "tests/render/render_fixture.h"
#include "toolkit/render/composed_boxes.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/shaded_box.h"
#include "toolkit/render/shapes.h"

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
bool draw_box(Display* display, Drawable d, GC gc, double shadow = 1.0)
{
    return draw_shaded_box(display, d, gc, 50, 50, 150, 80, 6, top, bottom, border, shadow, nullptr);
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

class KeptComposites : public ComposedBoxes {
protected:
    void SetUp() override
    {
        ComposedBoxes::SetUp();
        use_theme_look();
        frame_record.draws.assign(1, 0);
        reference = make_window(400, 0, 300, 200, true);
        everything.add(BoxRect{0, 0, 300, 200});
    }
    void TearDown() override
    {
        XDestroyWindow(display, reference);
        ComposedBoxes::TearDown();
    }

    // The ground and a stripe under the box, then the box: within damage
    // through the frame's kept composites, or by the reference path.
    void paint(Drawable d, const Rgb& stripe, const Damage* damage, double shadow = 1.0)
    {
        fill(d, ground, 0, 0, 300, 200);
        fill(d, stripe, 40, 82, 120, 6);
        const BoxContext context{window, 300, 200, damage, [&](const BoxRect&) { return under; }};
        frame_record.box_context = damage ? &context : nullptr;
        // The frame's GC is clipped to its damage.
        std::vector<XRectangle> clip;
        for (const BoxRect& r : damage ? damage->rects : std::vector<BoxRect>{})
            clip.push_back(XRectangle{static_cast<short>(r.x0), static_cast<short>(r.y0),
                                      static_cast<unsigned short>(r.width()), static_cast<unsigned short>(r.height())});
        if (damage)
            XSetClipRectangles(display, gc, 0, 0, clip.data(), static_cast<int>(clip.size()), Unsorted);
        EXPECT_TRUE(draw_box(display, d, gc, shadow));
        XSetClipMask(display, gc, None);
        frame_record.box_context = nullptr;
    }
    bool same() { return pixels(display, window) == pixels(display, reference); }

    Window reference = 0;
    Damage everything;
    uint64_t under = 1;
};

TEST_F(KeptComposites, ReusedOnlyWhileWhatLiesUnderItIsTheSame)
{
    // First use: read back and composed, the same pixels as the reference path.
    paint(window, stripe_a, &everything);
    paint(reference, stripe_a, nullptr);
    EXPECT_TRUE(same());
    const unsigned shadow_over_a = rgb_at(reference, 100, 85);

    // What lies under it changed and the digest says so: composed anew.
    under = 2;
    paint(window, stripe_b, &everything);
    paint(reference, stripe_b, nullptr);
    EXPECT_TRUE(same());
    const unsigned shadow_over_b = rgb_at(reference, 100, 85);
    ASSERT_NE(shadow_over_a, shadow_over_b);

    // The digest unchanged: the kept composite is copied as it is, shadow over
    // stripe b included, although stripe a is under it now.
    paint(window, stripe_a, &everything);
    EXPECT_EQ(rgb_at(window, 100, 85), shadow_over_b) << "a copy, not a read-back";
    // Outside the pixels the box paints, the copy changes nothing.
    EXPECT_EQ(rgb_at(window, 41, 85), rgb_hex(stripe_a));
}

// A box at the same place with other inputs paints other pixels: its copies
// go through a clip of its own.
TEST_F(KeptComposites, NewInputsAtTheSamePlaceCopyThroughTheirOwnClip)
{
    for (double shadow : {0.0, 1.0}) {
        SCOPED_TRACE(shadow);
        under = shadow > 0 ? 2 : 1;
        paint(reference, stripe_a, nullptr, shadow);
        paint(window, stripe_a, &everything, shadow);
        EXPECT_TRUE(same()) << "composed";
        paint(window, stripe_a, &everything, shadow);
        EXPECT_TRUE(same()) << "copied";
    }
}

// Outside the damage the frame leaves the pixels alone, and a box whose
// read-back would reach outside it is composed without being kept.
TEST_F(KeptComposites, DamageCutsTheCopyAndAPartialReadBackIsNotKept)
{
    paint(window, stripe_a, &everything);
    paint(reference, stripe_a, nullptr);
    ASSERT_TRUE(same());

    // Kept and copied within the damage only: the box's right half is left as
    // the ground painted before it.
    Damage left;
    left.add(BoxRect{0, 0, 100, 200});
    paint(window, stripe_a, &left);
    EXPECT_EQ(rgb_at(window, 70, 60), rgb_at(reference, 70, 60));
    EXPECT_EQ(rgb_at(window, 130, 60), rgb_hex(ground));

    // New inputs under a damage that does not hold the whole box: right
    // inside the damage, nothing outside it, and not kept.
    under = 2;
    paint(window, stripe_b, &left);
    paint(reference, stripe_b, nullptr);
    EXPECT_NE(rgb_at(window, 100, 85), rgb_at(reference, 100, 85)) << "x 100 is outside the damage";
    EXPECT_EQ(rgb_at(window, 70, 85), rgb_at(reference, 70, 85));
    EXPECT_EQ(rgb_at(window, 130, 60), rgb_hex(ground));
    const ComposedSlot& slot = frame_record.composites.begin()->second;
    EXPECT_EQ(slot.key, 0u) << "composed over last frame's pixels outside the damage: not kept";
    // The next frame with the whole box in its damage composes and keeps it.
    paint(window, stripe_b, &everything);
    EXPECT_TRUE(same());
    EXPECT_NE(frame_record.composites.begin()->second.key, 0u);
}

// An earlier box whose shadow, not its body, lies under a later box's
// translucent corner pixels: when the earlier box changes, the later one's
// key changes with it (the keys of the composites under it), although the
// content under it is the same; it is composed again, not copied with the
// old shadow under its corners. The shadow goes (the earlier box no longer
// lies under the later one at all) or is half as dark (it still does, by the
// same extent: only its key tells the change).
TEST_F(KeptComposites, ALaterBoxFollowsTheShadowOfAnEarlierBoxUnderIt)
{
    for (const double changed_shadow : {0.0, 0.5}) {
        SCOPED_TRACE(changed_shadow);
        forget_frame();
        // Box A at (50, 50)-(150, 80): its shadow reaches row 93. Box B, right
        // below it at (50, 84)-(150, 114): its top corners are translucent, over
        // A's shadow.
        const auto frame = [&](Drawable d, double a_shadow, const Damage* damage) {
            fill(d, ground, 0, 0, 300, 200);
            const BoxContext context{d, 300, 200, damage, [&](const BoxRect&) { return under; }};
            frame_record.box_context = damage ? &context : nullptr;
            frame_record.boxes_drawn = 0;
            EXPECT_TRUE(draw_shaded_box(display, d, gc, 50, 50, 150, 80, 6, top, bottom, border, a_shadow, nullptr));
            EXPECT_TRUE(draw_shaded_box(display, d, gc, 50, 84, 150, 114, 6, top, bottom, border, 1.0, nullptr));
            frame_record.box_context = nullptr;
        };
        frame(window, 1.0, &everything);
        frame(reference, 1.0, nullptr);
        ASSERT_TRUE(same());
        const unsigned corner_over_shadow = rgb_at(reference, 51, 85);
        frame(reference, changed_shadow, nullptr);
        ASSERT_NE(rgb_at(reference, 51, 85), corner_over_shadow) << "B's corner shows what lies under it";
        frame(window, changed_shadow, &everything);
        EXPECT_TRUE(same()) << "B kept with A's old shadow under its corner";
        EXPECT_EQ(rgb_at(window, 51, 85), rgb_at(reference, 51, 85));
    }
}

// Everything a shaded box paints, its shadow included, lies in its extents.
TEST_F(ComposedBoxes, ShadowStaysInsideThePaintExtent)
{
    use_theme_look();
    fill(window, ground, 0, 0, 300, 200);
    const std::vector<unsigned long> before = pixels(display, window);
    ASSERT_TRUE(draw_box(display, window, gc));
    const std::vector<unsigned long> after = pixels(display, window);
    const BoxRect extent = unite(box_outline_extent(50, 50, 150, 80), box_shadow_extent(50, 50, 150, 80));
    int changed = 0;
    int outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const size_t i = static_cast<size_t>(y) * 300 + static_cast<size_t>(x);
            if (before[i] == after[i])
                continue;
            ++changed;
            outside += !overlap(extent, BoxRect{x, y, x + 1, y + 1});
        }
    EXPECT_GT(changed, 3000);
    EXPECT_EQ(outside, 0);
    // The shadow, moved down 6 and blurred, reaches 13 rows below the box.
    EXPECT_NE(after[92 * 300 + 100], before[92 * 300 + 100]);
}

} // namespace
