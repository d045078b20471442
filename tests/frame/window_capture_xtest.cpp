#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include <X11/Xutil.h>

#include "tests/harness/png_decode.h"
#include "tests/harness/temp_dir.h"
#include "tests/harness/x_query.h"
#include "tests/harness/xvfb.h"
#include "toolkit/frame/window_capture.h"
#include "toolkit/render/x_error_handler.h"

namespace {

class WindowCapture : public testing::Test {
protected:
    void SetUp() override
    {
        install_x_error_handler();
        display = open_test_display();
    }
    void TearDown() override { XCloseDisplay(display); }

    Window make_window(int w, int h, unsigned long background, bool map = true)
    {
        Window win = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, static_cast<unsigned>(w),
                                         static_cast<unsigned>(h), 0, 0, background);
        if (map) {
            XMapWindow(display, win);
            EXPECT_TRUE(wait_viewable(display, win, 10));
        }
        return win;
    }

    unsigned long pixel(int r, int g, int b)
    {
        XColor c{};
        c.red = static_cast<unsigned short>(r * 257);
        c.green = static_cast<unsigned short>(g * 257);
        c.blue = static_cast<unsigned short>(b * 257);
        c.flags = DoRed | DoGreen | DoBlue;
        XAllocColor(display, DefaultColormap(display, 0), &c);
        return c.pixel;
    }

    Display* display = nullptr;
};

TEST_F(WindowCapture, PngDecodesToTheWindowPixels)
{
    Window w = make_window(120, 80, pixel(10, 20, 30));
    GC gc = DefaultGC(display, 0);
    XSetForeground(display, gc, pixel(255, 0, 0));
    XFillRectangle(display, w, gc, 5, 5, 40, 30);
    XSetForeground(display, gc, pixel(0, 200, 100));
    XFillRectangle(display, w, gc, 60, 40, 50, 30);
    XSync(display, False);

    TempDir dir;
    std::string error;
    ASSERT_TRUE(capture_window_png(display, w, dir.file("shots/w.png"), error)) << error;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(decode_png(dir.file("shots/w.png"), width, height, rgb));
    ASSERT_EQ(width, 120);
    ASSERT_EQ(height, 80);
    XImage* image = XGetImage(display, w, 0, 0, 120, 80, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    int mismatches = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            const uint8_t* q = &rgb[(static_cast<size_t>(y) * 120 + static_cast<size_t>(x)) * 3];
            mismatches += q[0] != ((p >> 16) & 0xFF) || q[1] != ((p >> 8) & 0xFF) || q[2] != (p & 0xFF);
        }
    XDestroyImage(image);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(rgb[(10 * 120 + 10) * 3], 255);
    EXPECT_EQ(rgb[(50 * 120 + 70) * 3 + 1], 200);
}

TEST_F(WindowCapture, SolidBlackIsRejectedAfterThreeAttempts)
{
    Window w = make_window(50, 50, BlackPixel(display, 0));
    TempDir dir;
    std::string error;
    EXPECT_FALSE(capture_window_png(display, w, dir.file("b.png"), error));
    EXPECT_EQ(error, "screenshot is solid black after retries");
    EXPECT_NE(access(dir.file("b.png").c_str(), F_OK), 0) << "no file written";
}

TEST_F(WindowCapture, UnmappedWindowReadBackFailsWithoutEndingTheProcess)
{
    Window w = make_window(50, 50, WhitePixel(display, 0), false);
    TempDir dir;
    std::string error;
    EXPECT_FALSE(capture_window_png(display, w, dir.file("u.png"), error));
    EXPECT_EQ(error, "XGetImage failed");
    // The connection is still usable afterwards.
    XWindowAttributes attrs;
    EXPECT_TRUE(XGetWindowAttributes(display, w, &attrs));
}

} // namespace
