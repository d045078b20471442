/*
 * Checks the shaded-box rasteriser and its cache without a display, against numbers worked by hand
 * from dark_box. The image is the box plus a margin on every side that gives the shadow room; at()
 * takes box coordinates, while the row comparison walks image coordinates. The ARGB form carries
 * alpha in the top byte; the opaque form is blended over the spec's background and leaves that
 * byte 0. The last test covers spec equality, hashing and the cache's bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/render/dark_box.h"
#include "toolkit/render/pixel_index.h"
#include "toolkit/render/shaded_box_cache.h"
#include "toolkit/render/shaded_box_raster.h"

namespace {

// Reads a pixel by box coordinates, which go negative in the margin. The range is checked per axis
// because an x past the right edge would index a pixel of the next row, which the vector's own
// bounds check accepts.
uint32_t at(const ShadedBoxImage& img, int box_x, int box_y)
{
    EXPECT_TRUE(box_x + img.margin >= 0 && box_x + img.margin < img.width && box_y + img.margin >= 0 &&
                box_y + img.margin < img.height);
    return img.pixels.at(pixel_index(box_x + img.margin, box_y + img.margin, img.width));
}

uint32_t rgb_word(int r, int g, int b)
{
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
}

TEST(ShadedRaster, MarginAndSize)
{
    ShadedBoxImage img = render_shaded_box_argb(dark_box());
    EXPECT_EQ(img.margin, 24) << "6 + 16 + 2";
    // 100 + 2 x 24; the height is 30 + 48 = 78.
    EXPECT_EQ(img.width, 148);
    EXPECT_EQ(img.height, 78);
    EXPECT_EQ(img.pixels.size(), 148u * 78u);
    ShadedBoxSpec flat = dark_box();
    flat.shadow_alpha = 0;
    ShadedBoxImage no_shadow = render_shaded_box_argb(flat);
    // With alpha 0 the offset and blur no longer count, so 2 remains and the width is 100 + 4.
    EXPECT_EQ(no_shadow.margin, 2);
    EXPECT_EQ(no_shadow.width, 104);
    flat.shadow_offset_y = -9;
    flat.shadow_alpha = 0.1;
    EXPECT_EQ(shaded_box_margin(flat), 27) << "|offset| + blur + 2";
}

TEST(ShadedRaster, InteriorIsTheRowGradient)
{
    ShadedBoxSpec s = dark_box();
    ShadedBoxImage img = render_shaded_box_argb(s);
    // Two rows and nine columns at each side are left out, clear of the 1-pixel border and the
    // radius 8 corners.
    for (int y = 2; y < s.height - 2; ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour; each channel falls
        // by 17 on the way, red from 73 to 56.
        double t = static_cast<double>(y) / (s.height - 1);
        uint32_t g = rgb_word(static_cast<int>(std::lround(73 - 17 * t)), static_cast<int>(std::lround(80 - 17 * t)),
                              static_cast<int>(std::lround(95 - 17 * t)));
        for (int x = 9; x < s.width - 9; ++x)
            ASSERT_EQ(at(img, x, y), 0xFF000000u | g) << x << "," << y;
    }
    // Row 15: t = 15/29, red 73 - 17 x 0.5172 = 64.21 -> 64.
    EXPECT_EQ(at(img, 50, 15), 0xFF000000u | rgb_word(64, 71, 86));
}

TEST(ShadedRaster, OutsideTransparentAndShadowBelow)
{
    ShadedBoxSpec s = dark_box();
    ShadedBoxImage img = render_shaded_box_argb(s);
    EXPECT_EQ(img.pixels[0], 0u) << "image corner: outside box and shadow";
    // Pixel centre -19.5 is 25.5 above the shadow's top edge at 6: t = 0.5 - 25.5 / 16 is below 0,
    // so no shadow.
    EXPECT_EQ(at(img, 50, -20), 0u) << "far above the box, the shadow moved down";
    // Below the box at its centre, box y 35: shadow distance 35.5 - 6 - 30 = -0.5 from the moved box
    // edge: t = 0.5 + 0.5 / 16 = 0.53125, smooth = 0.5468, s = 0.45 x 0.5468 = 0.2461 -> alpha 63.
    uint32_t below = at(img, 50, 35);
    EXPECT_EQ(below & 0xFFFFFFu, 0u) << "shadow is black";
    EXPECT_EQ(below >> 24, 63u);
    // At row 45 the distance is 45.5 - 36 = 9.5 and t is already below 0, so this compares some
    // shadow with none.
    EXPECT_GT(at(img, 50, 31) >> 24, at(img, 50, 45) >> 24) << "the shadow fades downwards";
    EXPECT_EQ(at(img, 50, 53), 0u) << "last image row: 53.5 - 6 - 30 = 17.5 is past the blur";
}

TEST(ShadedRaster, BorderBandAndAntiAliasedEdge)
{
    ShadedBoxSpec s = dark_box();
    ShadedBoxImage img = render_shaded_box_argb(s);
    // Top edge pixel (50, 0): sd = -0.5, coverage 1; band S = (-0.5 + 1) / 1 = 0.5, so the face is halfway
    // from g(0) = (73, 80, 95) to the border: 73 + 163 x 0.5 = 154.5 -> 155, 159.5 -> 160, 169.5 -> 170.
    EXPECT_EQ(at(img, 50, 0), 0xFF000000u | rgb_word(155, 160, 170));
    // Corner pixel (0, 0) lies outside the rounded outline: only the shadow reaches it.
    uint32_t corner = at(img, 0, 0);
    // A shadow of strength 0.45 gives an alpha of at most 115.
    EXPECT_LT(corner >> 24, 255u);
}

TEST(ShadedRaster, OpaqueVariantOverBackground)
{
    ShadedBoxSpec s = dark_box();
    ShadedBoxImage img = render_shaded_box_opaque(s);
    EXPECT_EQ(img.pixels[0], rgb_word(46, 52, 64)) << "no shadow: the background itself, alpha 0";
    EXPECT_EQ(at(img, 50, 15), rgb_word(64, 71, 86)) << "interior without alpha";
    // Shadow 0.2461 at (50, 35): 46 x 0.7539 = 34.68 -> 35, 52 -> 39.2 -> 39, 64 -> 48.25 -> 48.
    EXPECT_EQ(at(img, 50, 35), rgb_word(35, 39, 48));
    for (uint32_t word : img.pixels)
        ASSERT_EQ(word >> 24, 0u);
}

// Every pixel of the image, sampled once per row where the row is flat,
// is the pixel sampled alone: boxes with and without shadows, shadows moved
// up and down, square and fully rounded corners, wide borders, and boxes too
// small to have an interior.
TEST(ShadedRaster, RowsSampledOnceEqualEachPixelAlone)
{
    struct Case {
        const char* name;
        int width, height, radius, border, offset, blur;
        double alpha;
    };
    const Case cases[] = {
        {"the themes' box", 100, 30, 8, 1, 6, 16, 0.45}, {"no shadow", 100, 30, 8, 1, 6, 16, 0},
        {"shadow above", 80, 40, 6, 1, -9, 10, 0.3},     {"shadow past the radius", 60, 20, 2, 1, 14, 4, 0.5},
        {"square corners", 50, 20, 0, 1, 3, 5, 0.2},     {"fully rounded", 90, 24, 12, 2, 4, 8, 0.4},
        {"wide border", 70, 30, 5, 4, 2, 6, 0.3},        {"no border", 40, 16, 4, 0, 0, 3, 0.6},
        {"no room inside", 3, 2, 1, 1, 1, 2, 0.5},       {"one row", 30, 1, 0, 1, 2, 3, 0.4},
    };
    for (const Case& c : cases) {
        ShadedBoxSpec s = dark_box(c.width, c.height);
        s.radius = c.radius;
        s.border_width = c.border;
        s.shadow_offset_y = c.offset;
        s.shadow_blur = c.blur;
        s.shadow_alpha = c.alpha;
        for (const bool opaque : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (opaque ? ", opaque" : ", with alpha"));
            const ShadedBoxImage img = opaque ? render_shaded_box_opaque(s) : render_shaded_box_argb(s);
            // Checked first, so the indexing below stays in range.
            ASSERT_EQ(img.pixels.size(), static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
            for (int k = 0; k < img.height; ++k)
                for (int i = 0; i < img.width; ++i)
                    ASSERT_EQ(img.pixels[pixel_index(i, k, img.width)], shaded_box_pixel(s, opaque, i, k))
                        << "image pixel " << i << "," << k;
        }
    }
}

TEST(ShadedBoxCache, EqualityHashAndBound)
{
    ShadedBoxSpec dark = dark_box();
    ShadedBoxSpec light = dark_box();
    light.shadow_alpha = 0.18;
    EXPECT_TRUE(dark == dark_box());
    EXPECT_FALSE(dark == light);
    ShadedBoxSpecHash hash;
    EXPECT_EQ(hash(dark), hash(dark_box()));
    EXPECT_NE(hash(dark), hash(light));
    ShadedBoxSpec zero = dark_box();
    zero.shadow_alpha = 0.0;
    // 0.0 and -0.0 compare equal but differ in their bits; a hash over the raw bits would break
    // the lookup of equal keys.
    ShadedBoxSpec negative_zero = zero;
    negative_zero.shadow_alpha = -0.0;
    EXPECT_TRUE(zero == negative_zero);
    EXPECT_EQ(hash(zero), hash(negative_zero)) << "equal specs hash alike";

    ShadedBoxCache& cache = shaded_box_cache();
    // The cache is shared by the whole process, so it is cleared for the counts below, and again
    // at the end so that no empty image is left for a later lookup of the same spec.
    cache.clear();
    shaded_box_cache_store(dark, render_shaded_box_argb(dark));
    shaded_box_cache_store(light, render_shaded_box_argb(light));
    EXPECT_EQ(cache.size(), 2u) << "a dark and a light theme's boxes are separate entries";
    // Width steps through 3..52 and height grows every 50 entries, so each spec is new: i = 50
    // gives 3 x 4. The map may reach 1025 before a store empties it.
    for (int i = 0; cache.size() < 1025; ++i) {
        ShadedBoxSpec s = dark_box(3 + i % 50, 3 + i / 50);
        shaded_box_cache_store(s, ShadedBoxImage{});
    }
    EXPECT_EQ(cache.size(), 1025u);
    ShadedBoxSpec next = dark_box(500, 500);
    shaded_box_cache_store(next, ShadedBoxImage{});
    EXPECT_EQ(cache.size(), 1u) << "emptied before the new entry";
    EXPECT_EQ(cache.count(next), 1u);
    cache.clear();
}

} // namespace
