// Every colour the program can ask for, worked out from the visual as the
// server's AllocColor gives it, on servers of depth 16 (5-6-5 channels), 24
// and 30 (10-bit channels): each theme's 18 colours, the classic look's own,
// and every level of each channel alone, in both widenings of a byte to 16
// bits that the colour cache uses (0xAB -> 0xAB00, and 0xAB -> 0xABAB).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

#include "tests/harness/xvfb.h"
#include "toolkit/frame/theme_with_x.h"
#include "toolkit/render/true_colour.h"

namespace {

std::vector<Rgb> colours_asked_for()
{
    std::vector<Rgb> all{{255, 255, 255}, {0, 0, 0},      {215, 215, 215}, {140, 140, 140}, {180, 205, 240},
                         {200, 30, 30},   {30, 120, 200}, {60, 60, 60},    {150, 150, 150}};
    for (const Theme& t : theme_catalogue)
        for (int slot = 0; slot < theme_slot_count; ++slot)
            all.push_back(theme_rgb(t, static_cast<ThemeSlot>(slot)));
    for (int level = 0; level < 256; ++level)
        all.insert(all.end(), {Rgb{level, 0, 0}, Rgb{0, level, 0}, Rgb{0, 0, level}});
    return all;
}

unsigned short high_byte(int v)
{
    return static_cast<unsigned short>(v << 8);
}

unsigned short both_bytes(int v)
{
    return static_cast<unsigned short>(v * 257);
}

TEST(TrueColour, EveryColourIsThePixelTheServerGives)
{
    const std::vector<Rgb> colours = colours_asked_for();
    for (const int depth : {16, 24, 30}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        Xvfb server;
        ASSERT_TRUE(server.start(320, 240, depth));
        Display* display = XOpenDisplay(server.display_name().c_str());
        ASSERT_NE(display, nullptr);
        const Visual* visual = DefaultVisual(display, DefaultScreen(display));
        ASSERT_EQ(visual->c_class, TrueColor);
        int differ = 0;
        for (const Rgb& c : colours)
            for (unsigned short (*widen)(int) : {high_byte, both_bytes}) {
                XColor asked{};
                asked.red = widen(c.red);
                asked.green = widen(c.green);
                asked.blue = widen(c.blue);
                asked.flags = DoRed | DoGreen | DoBlue;
                ASSERT_TRUE(XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &asked));
                unsigned long worked_out = 0;
                ASSERT_TRUE(true_colour_pixel(visual, widen(c.red), widen(c.green), widen(c.blue), worked_out));
                if (worked_out != asked.pixel && ++differ <= 5)
                    ADD_FAILURE() << c.red << "," << c.green << "," << c.blue << ": server " << std::hex << asked.pixel
                                  << ", worked out " << worked_out;
            }
        EXPECT_EQ(differ, 0) << "of " << 2 * colours.size() << " colours";
        XCloseDisplay(display);
    }
}

// Not TrueColor: the server alone knows its cells.
TEST(TrueColour, OtherVisualsAreLeftToTheServer)
{
    Visual pseudo{};
    pseudo.c_class = PseudoColor;
    pseudo.bits_per_rgb = 8;
    unsigned long pixel = 7;
    EXPECT_FALSE(true_colour_pixel(&pseudo, 0, 0, 0, pixel));
    Visual gapped{};
    gapped.c_class = TrueColor;
    gapped.bits_per_rgb = 8;
    gapped.red_mask = 0xF0F000;
    gapped.green_mask = 0xFF00;
    gapped.blue_mask = 0xFF;
    EXPECT_FALSE(true_colour_pixel(&gapped, 0, 0, 0, pixel));
    EXPECT_EQ(pixel, 7u);
}

} // namespace
