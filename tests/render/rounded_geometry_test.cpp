/*
 * Checks corner radii, text insets, hit testing and colour adjustments as plain arithmetic, with
 * no display. The fixture turns the rounded look on and clears its environment variable around
 * each test, since hit testing depends on both, while corner_radius ignores the look.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "toolkit/render/rounded_geometry.h"
#include "toolkit/render/rounded_look.h"

namespace {

class RoundedGeometry : public testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("QUILLON_ROUNDED");
        rounded_look = RoundedLook{};
        rounded_look.enabled = true;
    }
    void TearDown() override
    {
        unsetenv("QUILLON_ROUNDED");
        rounded_look = RoundedLook{};
    }
};

TEST_F(RoundedGeometry, CornerRadius)
{
    struct Case {
        int w, h, font, radius;
    };
    // Columns are width, height, font and expected radius. The font size is held to 16..40; a
    // width of 300 or a height of 90 selects the factor 1.1 instead of 0.5, and half the shorter
    // side caps the result. For 100 x 100 with font 50 that is 40 x 1.1 = 44, under the cap of 50.
    const Case cases[] = {
        {100, 30, 13, 8},                     // 16 x 0.5
        {300, 30, 13, 15},                    // 16 x 1.1 = 17.6 -> 18, capped by 30 / 2
        {920, 400, 0, 18},                    // large box
        {100, 100, 50, 44},                   // 40 x 1.1
        {4, 4, 13, 2},                        // half the shorter side
        {0, 0, 13, 0},      {100, 89, 13, 8}, // just below the large height
        {299, 90, 13, 18},                    // height 90 is large
    };
    for (const Case& c : cases)
        EXPECT_EQ(corner_radius(c.w, c.h, c.font), c.radius) << c.w << "x" << c.h << " font " << c.font;
    rounded_look.enabled = false;
    EXPECT_EQ(corner_radius(100, 30, 13), 8) << "does not look at the rounded look";
}

TEST_F(RoundedGeometry, ButtonRadiusAndTextInset)
{
    EXPECT_EQ(button_radius(920, 400, 13), 8) << "the small factor whatever the size";
    EXPECT_EQ(button_radius(10, 6, 13), 3);
    EXPECT_EQ(rounded_text_inset(13), 14) << "16 x 0.9 = 14.4";
    EXPECT_EQ(rounded_text_inset(30), 27);
    EXPECT_EQ(rounded_text_inset(100), 36) << "40 x 0.9";
}

TEST_F(RoundedGeometry, PointInRoundedBox)
{
    struct Case {
        int x, y;
        bool inside;
    };
    // Each corner circle is centred 8 in from its two sides: (2, 2) is 36 + 36 = 72 from (8, 8) in
    // squared distance, over 64, while (3, 3) is 50. Edge coordinate 20 still counts as inside, 21
    // does not.
    const Case cases[] = {{0, 0, false},  {2, 2, false},   {3, 3, true},    {20, 10, true}, {21, 10, false},
                          {10, 20, true}, {10, 21, false}, {20, 20, false}, {17, 17, true}, {10, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(point_in_rounded_box(c.x, c.y, 0, 0, 20, 20, 8), c.inside) << c.x << "," << c.y;
    EXPECT_TRUE(point_in_rounded_box(0, 0, 0, 0, 20, 20, 0)) << "radius 0 keeps square corners";
    // Takes effect at the next call and squares the corners although the look is still enabled.
    setenv("QUILLON_ROUNDED", "off", 1);
    EXPECT_TRUE(point_in_rounded_box(0, 0, 0, 0, 20, 20, 8));
    EXPECT_FALSE(point_in_rounded_box(21, 0, 0, 0, 20, 20, 8));
    unsetenv("QUILLON_ROUNDED");
    rounded_look.enabled = false;
    EXPECT_TRUE(point_in_rounded_box(20, 20, 0, 0, 20, 20, 8));
}

TEST_F(RoundedGeometry, ColourAdjustments)
{
    // lighten: 59 + 196 x 0.07 = 72.72 -> 73. darken: 59 - 2.95 = 56.05 -> 56; dim: 59 - 12.98 = 46.02 -> 46.
    EXPECT_EQ(lighten(Rgb{59, 66, 82}), (Rgb{73, 79, 94})) << "66 + 13.23; 82 + 12.11";
    EXPECT_EQ(darken(Rgb{59, 66, 82}), (Rgb{56, 63, 78}));
    EXPECT_EQ(dim(Rgb{59, 66, 82}), (Rgb{46, 51, 64}));
    EXPECT_EQ(lighten(Rgb{255, 0, 10}), (Rgb{255, 18, 27})) << "0 + 17.85; 10 + 17.15";
    EXPECT_EQ(darken(Rgb{10, 30, 255}), (Rgb{10, 29, 242})) << "9.5 rounds away from zero; 28.5 -> 29";
}

TEST(FloorDiv, RoundsTowardNegativeInfinity)
{
    EXPECT_EQ(floor_div(33, 2), 16);
    // Plain integer division would truncate -3 / 2 to -1.
    EXPECT_EQ(floor_div(-3, 2), -2);
    EXPECT_EQ(floor_div(-4, 2), -2);
    EXPECT_EQ(floor_div(0, 2), 0);
}

} // namespace
