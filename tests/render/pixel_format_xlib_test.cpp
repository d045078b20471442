#include <gtest/gtest.h>

#include "toolkit/render/pixel_format.h"

namespace {

// A 30-bit visual: 10-bit channels at bits 20, 10 and 0.
PixelFormat thirty_bit()
{
    PixelFormat f;
    f.red = PixelChannel{20, 1023};
    f.green = PixelChannel{10, 1023};
    f.blue = PixelChannel{0, 1023};
    f.direct = false;
    return f;
}

// Every 8-bit level goes to the nearest 10-bit one and back unchanged; the
// 10-bit levels between come back within half an 8-bit step.
TEST(PixelFormat, TenBitChannelsScaleToEightBitsAndBack)
{
    const PixelFormat f = thirty_bit();
    for (uint32_t v = 0; v < 256; ++v) {
        const uint32_t rgb = v << 16 | (255 - v) << 8 | v / 2;
        EXPECT_EQ(f.to_rgb8(f.from_rgb8(rgb)), rgb) << v;
    }
    EXPECT_EQ(f.from_rgb8(0xFFFFFF), 0x3FFFFFFFu);
    EXPECT_EQ(f.from_rgb8(0x800000), 514u << 20) << "128 * 1023 / 255 = 513.5, rounded";
    EXPECT_EQ(f.to_rgb8(3u << 20), 0x010000u) << "3 * 255 / 1023 = 0.75, rounded";
    const PixelFormat direct;
    EXPECT_EQ(direct.to_rgb8(0xFF123456u), 0x123456u) << "a 24-bit pixel is its own 0xRRGGBB";
    EXPECT_EQ(direct.from_rgb8(0x123456u), 0x123456u);
}

} // namespace
