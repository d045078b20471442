/*
 * Checks the font, colour and text width caches from outside. NextRequest before and after a call
 * shows whether it sent the server a request, and direct Xlib calls give the expected results.
 * Whether caching is off is decided once per process, so that case needs a second process:
 * CachesSwitch runs this binary again with the variable set and only CachesOff selected, and
 * CachesOff skips itself when the variable is absent.
 */
#include <X11/Xatom.h>
#include <unistd.h>

#include "tests/harness/process.h"
#include "tests/render/render_fixture.h"
#include "toolkit/render/cache_switch.h"
#include "toolkit/render/font_cache.h"
#include "toolkit/render/text_width.h"

namespace {

using Caches = RenderTest;

TEST_F(Caches, HitsSendNoRequest)
{
    if (cache_disabled())
        GTEST_SKIP() << "caching is off in this process";
    unsigned long first = pixel_for_rgb(display, screen, 255, 255, 255);
    // Counted only after the first call, which may itself have to ask the server; the repeat must
    // not.
    unsigned long before = NextRequest(display);
    EXPECT_EQ(pixel_for_rgb(display, screen, 255, 255, 255), first);
    EXPECT_EQ(NextRequest(display), before);

    XFontStruct* font = load_font_cached(display, "fixed");
    ASSERT_NE(font, nullptr);
    before = NextRequest(display);
    EXPECT_EQ(load_font_cached(display, "fixed"), font);
    EXPECT_EQ(NextRequest(display), before);
}

TEST_F(Caches, FailedFontIsNotRemembered)
{
    unsigned long before = NextRequest(display);
    EXPECT_EQ(load_font_cached(display, ""), nullptr);
    EXPECT_EQ(NextRequest(display), before) << "an empty name makes no request";
    // Two rounds, because the first would send a request even if failures were remembered.
    for (int i = 0; i < 2; ++i) {
        before = NextRequest(display);
        EXPECT_EQ(load_font_cached(display, "-no-such-font-*"), nullptr);
        EXPECT_GT(NextRequest(display), before) << "asked again each time";
    }
}

// The name the server matches: the FONT property, or "" without a font.
std::string matched_name(Display* display, XFontStruct* font)
{
    unsigned long atom = 0;
    if (!font || !XGetFontProperty(font, XA_FONT, &atom))
        return "";
    char* text = XGetAtomName(display, atom);
    std::string name = text ? text : "";
    XFree(text);
    return name;
}

TEST_F(Caches, FontIsTheOneTheNameAsksFor)
{
    // Names ending in a size and "-*" reach the server in another spelling.
    for (const char* name :
         {"-misc-fixed-medium-r-normal--13-*", "-misc-fixed-bold-r-normal--13-*", "-misc-fixed-medium-r-normal--20-*",
          "-misc-fixed-medium-r-normal--*-*", "-misc-fixed-*", "fixed", "-no-such-font--13-*"}) {
        SCOPED_TRACE(name);
        XFontStruct* direct = XLoadQueryFont(display, name);
        XFontStruct* cached = load_font_cached(display, name);
        // Both are null or neither is: the block below tests only direct before it reads cached.
        ASSERT_EQ(cached == nullptr, direct == nullptr);
        EXPECT_EQ(matched_name(display, cached), matched_name(display, direct));
        if (direct) {
            EXPECT_EQ(cached->ascent, direct->ascent);
            EXPECT_EQ(cached->descent, direct->descent);
            EXPECT_EQ(cached->max_bounds.width, direct->max_bounds.width);
            // Only direct is freed. The cache may hand cached out again, so freeing it here would
            // leave later callers with a dead font.
            XFreeFont(display, direct);
        }
    }
}

TEST_F(Caches, ColourRequestsShiftEachChannel)
{
    // 255 asks for 65280 (255 << 8); on a 24-bit TrueColor visual that is the pixel ff ff ff.
    EXPECT_EQ(pixel_for_rgb(display, screen, 255, 255, 255) & 0xFFFFFF, 0xFFFFFFu);
    // Three different channel values, so a swapped pair would show, which white cannot reveal.
    EXPECT_EQ(pixel_for_rgb(display, screen, 0x2e, 0x34, 0x40) & 0xFFFFFF, 0x2e3440u);
}

TEST_F(Caches, TextWidthBoundEmptiesTheMap)
{
    // With caching off nothing is stored: the size would stay 0 and the fill loop below would
    // never end.
    if (cache_disabled())
        GTEST_SKIP() << "caching is off in this process";
    XFontStruct* fixed = load_font_cached(display, "fixed");
    XFontStruct* other = load_font_cached(display, "-misc-fixed-medium-r-normal--13-*");
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(other, nullptr);
    // Earlier tests in this process may have left entries, so the first counts are relative to
    // this one.
    size_t start = text_width_cache_size();
    EXPECT_EQ(text_width(fixed, "same"), XTextWidth(fixed, "same", 4));
    text_width(fixed, "same");
    EXPECT_EQ(text_width_cache_size(), start + 1) << "the same text in the same font is stored once";
    // Both names may lead to the same font id, and then no second entry is expected.
    if (fixed->fid != other->fid) {
        text_width(other, "same");
        EXPECT_EQ(text_width_cache_size(), start + 2) << "another font is another entry";
    }
    for (int i = 0; text_width_cache_size() < 8193; ++i)
        text_width(fixed, "t" + std::to_string(i));
    EXPECT_EQ(text_width_cache_size(), 8193u);
    // With 8193 entries held, the next new text empties the map and is then stored itself, leaving
    // 1. Its width must still be right.
    EXPECT_EQ(text_width(fixed, "one more"), XTextWidth(fixed, "one more", 8));
    EXPECT_EQ(text_width_cache_size(), 1u);
}

// Runs this test binary again with QUILLON_NO_CACHE set, for the tests below.
void expect_child_passes(const char* value)
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    // readlink does not terminate the string, which is why one byte of the array was held back.
    self[n] = '\0';
    ChildProcess child;
    // The filter also keeps the child from running CachesSwitch, which would start children of its
    // own.
    ASSERT_TRUE(child.start({self, "--gtest_filter=CachesOff.*"}, {{"QUILLON_NO_CACHE", value}}));
    ASSERT_TRUE(child.wait(60));
    EXPECT_EQ(child.exit_code(), 0) << child.out();
    // A skipped test also exits with 0, so the summary has to show that one test really passed.
    EXPECT_NE(child.out().find("[  PASSED  ] 1 test"), std::string::npos) << child.out();
}

TEST(CachesSwitch, OffForOneAndOn)
{
    expect_child_passes("1");
    expect_child_passes("on");
}

using CachesOff = RenderTest;

// A colour on this TrueColor server is worked out, cached or not: it asks
// nothing and is the pixel the server gives.
TEST_F(CachesOff, FontsAreAskedForEachTimeAndColoursWorkedOut)
{
    const char* value = std::getenv("QUILLON_NO_CACHE");
    if (!value)
        GTEST_SKIP() << "run by CachesSwitch with QUILLON_NO_CACHE set";
    ASSERT_TRUE(cache_disabled());
    ASSERT_EQ(DefaultVisual(display, screen)->c_class, TrueColor);
    XColor asked{};
    // The channels 1, 2 and 3 shifted as pixel_for_rgb shifts them: 1 << 8 = 0x0100. The server's
    // answer is then the pixel expected below.
    asked.red = 0x0100;
    asked.green = 0x0200;
    asked.blue = 0x0300;
    asked.flags = DoRed | DoGreen | DoBlue;
    ASSERT_TRUE(XAllocColor(display, DefaultColormap(display, screen), &asked));
    for (int i = 0; i < 2; ++i) {
        unsigned long before = NextRequest(display);
        EXPECT_EQ(pixel_for_rgb(display, screen, 1, 2, 3), asked.pixel);
        EXPECT_EQ(NextRequest(display), before);
        before = NextRequest(display);
        ASSERT_NE(load_font_cached(display, "fixed"), nullptr);
        EXPECT_GT(NextRequest(display), before);
    }
    text_width(load_font_cached(display, "fixed"), "abc");
    EXPECT_EQ(text_width_cache_size(), 0u);
    setenv("QUILLON_NO_CACHE", "0", 1);
    EXPECT_TRUE(cache_disabled()) << "decided once";
}

} // namespace
