/*
 * Compares the box composer with a plain per-pixel calculation. A pixmap filled with noise is the
 * background; a rendered box is composed over it at several positions, and each output pixel must
 * equal the blend worked out here from the box image and a copy of the background.
 */
#include <cstdint>
#include <vector>

#include "tests/render/dark_box.h"
#include "tests/render/render_fixture.h"
#include "toolkit/render/box_compose.h"
#include "toolkit/render/pixel_index.h"
#include "toolkit/render/shaded_box_raster.h"

namespace {

using BoxCompose = RenderTest;

// Every pixel its own colour, so a pixel read from the wrong place shows.
Pixmap noise_pixmap(Display* display, GC gc, int w, int h)
{
    Pixmap p = XCreatePixmap(display, DefaultRootWindow(display), static_cast<unsigned>(w), static_cast<unsigned>(h),
                             static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))));
    std::vector<uint32_t> words(static_cast<size_t>(w) * static_cast<size_t>(h));
    // A fixed seed gives the same noise on each run, and the shift leaves 24-bit colours.
    uint32_t state = 12345;
    for (uint32_t& word : words) {
        state = state * 1103515245u + 12345u;
        word = state >> 8;
    }
    put_words(display, p, gc, words, 0, 0, w, h);
    return p;
}

// Source over what lies under it, channel by channel, rounded down.
uint32_t over(uint32_t s, uint32_t b)
{
    // The colour is not premultiplied: with alpha 128, channel 64 over 100 is (64 * 128 + 100 *
    // 127) / 255 = 81.
    const uint32_t a = s >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= ((((s >> shift) & 0xFF) * a + ((b >> shift) & 0xFF) * (255 - a)) / 255) << shift;
    return out;
}

// Large boxes are read back around their opaque middle, small ones whole;
// either way every pixel is the image over what the drawable held there.
TEST_F(BoxCompose, EveryPixelIsTheImageOverTheDrawable)
{
    constexpr int w = 700;
    constexpr int h = 420;
    const Pixmap p = noise_pixmap(display, gc, w, h);
    XImage* under = XGetImage(display, p, 0, 0, w, h, AllPlanes, ZPixmap);
    ASSERT_NE(under, nullptr);
    struct Case {
        int width, height, x1, y1;
    };
    // On the 700x420 pixmap the third box runs off the right and bottom edges, and the fourth
    // starts above and left of it.
    for (const Case& c : {Case{600, 300, 40, 40}, Case{100, 30, 200, 380}, Case{600, 300, 300, 250},
                          Case{600, 300, -200, -150}, Case{300, 200, 100, 100}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.x1 << "," << c.y1);
        const ShadedBoxImage img = render_shaded_box_argb(dark_box(c.width, c.height, 18));
        const int ox = c.x1 - img.margin;
        const int oy = c.y1 - img.margin;
        const BoxRect v = visible_part(img, ox, oy, w, h);
        // The filler's top byte is not zero while over returns zero there, so a pixel left
        // unwritten counts as wrong.
        std::vector<uint32_t> out(static_cast<size_t>(v.width()) * static_cast<size_t>(v.height()), 0xDEADBEEF);
        ASSERT_TRUE(compose_over_drawable(display, p, img, v, ox, oy, out));
        int wrong = 0;
        for (int y = v.y0; y < v.ye; ++y)
            for (int x = v.x0; x < v.xe; ++x) {
                // The image is indexed from its own corner, the output from the visible part's:
                // when ox is negative, x = 0 reads image column -ox.
                const uint32_t s = img.pixels[pixel_index(x - ox, y - oy, img.width)];
                const uint32_t b = static_cast<uint32_t>(XGetPixel(under, x, y)) & 0xFFFFFFu;
                wrong += out[pixel_index(x - v.x0, y - v.y0, v.width())] != over(s, b);
            }
        EXPECT_EQ(wrong, 0);
    }
    XDestroyImage(under);
    XFreePixmap(display, p);
}

} // namespace
