/*
 * Captures windows on test X servers and compares the pictures with what the server itself
 * reports. The fixture tests open a display for each test, make a window, and check either the
 * decoded PNG or the error for a black or unmapped window. The depth test starts its own Xvfb for
 * each colour depth and compares the in-memory capture with queried_rgb, which looks every pixel
 * up in the colormap.
 */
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
        // Xlib's default handler ends the process on an X error, so this one is in place before
        // any request is sent.
        install_x_error_handler();
        display = open_test_display();
    }
    void TearDown() override { XCloseDisplay(display); }

    // Mapping is asynchronous and drawing into a window that is not yet viewable is lost, so a
    // mapped window is returned only after the wait. Windows are not destroyed one by one; the
    // server drops them when TearDown closes the connection.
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
        // Multiplying by 257 repeats the byte in both halves of the 16-bit value: 10 becomes
        // 0x0A0A and 255 becomes 0xFFFF, so the top byte is the 8-bit colour again.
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
    // The shots folder does not exist in the fresh directory, so the capture has to create it.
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
            // These shifts hold for a TrueColor visual with red in bits 16 to 23, green in 8 to 15
            // and blue in 0 to 7. queried_rgb below makes no such assumption.
            unsigned long p = XGetPixel(image, x, y);
            const uint8_t* q = &rgb[(static_cast<size_t>(y) * 120 + static_cast<size_t>(x)) * 3];
            mismatches += q[0] != ((p >> 16) & 0xFF) || q[1] != ((p >> 8) & 0xFF) || q[2] != (p & 0xFF);
        }
    XDestroyImage(image);
    EXPECT_EQ(mismatches, 0);
    // Fixed points, in case both read-backs are wrong in the same way: (10, 10) lies in the red
    // rectangle, x 5 to 44 and y 5 to 34, and (70, 50) in the green one, x 60 to 109 and y 40 to
    // 69, whose green is 200.
    EXPECT_EQ(rgb[(10 * 120 + 10) * 3], 255);
    EXPECT_EQ(rgb[(50 * 120 + 70) * 3 + 1], 200);
}

TEST_F(WindowCapture, SolidBlackIsRejectedAfterThreeAttempts)
{
    // The background alone fills the window, so no pixel differs from black. The capture must fail
    // and leave no file behind.
    Window w = make_window(50, 50, BlackPixel(display, 0));
    TempDir dir;
    std::string error;
    EXPECT_FALSE(capture_window_png(display, w, dir.file("b.png"), error));
    EXPECT_EQ(error, "screenshot is solid black after retries");
    EXPECT_NE(access(dir.file("b.png").c_str(), F_OK), 0) << "no file written";
}

TEST_F(WindowCapture, UnmappedWindowReadBackFailsWithoutEndingTheProcess)
{
    // The last argument leaves the window unmapped. The server answers XGetImage on a window that
    // is not viewable with a BadMatch error, which has to come back as an ordinary failure.
    Window w = make_window(50, 50, WhitePixel(display, 0), false);
    TempDir dir;
    std::string error;
    EXPECT_FALSE(capture_window_png(display, w, dir.file("u.png"), error));
    EXPECT_EQ(error, "XGetImage failed");
    // The connection is still usable afterwards.
    XWindowAttributes attrs;
    EXPECT_TRUE(XGetWindowAttributes(display, w, &attrs));
}

// What the server's colormap says each window pixel shows, top 8 bits of each
// 16-bit value: the picture must hold exactly that, whatever the visual.
std::vector<uint8_t> queried_rgb(Display* d, Window w, int width, int height)
{
    XWindowAttributes attrs{};
    XGetWindowAttributes(d, w, &attrs);
    XImage* image =
        XGetImage(d, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    std::vector<uint8_t> rgb;
    // Without an image the loop does not run and the result is empty, which the caller's size
    // check catches.
    for (int y = 0; y < height && image; ++y)
        for (int x = 0; x < width; ++x) {
            XColor c{};
            c.pixel = XGetPixel(image, x, y);
            // One round trip to the server for each pixel: slow, but it needs no knowledge of
            // masks or palettes.
            XQueryColor(d, attrs.colormap, &c);
            rgb.insert(rgb.end(), {static_cast<uint8_t>(c.red >> 8), static_cast<uint8_t>(c.green >> 8),
                                   static_cast<uint8_t>(c.blue >> 8)});
        }
    if (image)
        XDestroyImage(image);
    return rgb;
}

TEST(WindowCaptureDepths, PictureIsWhatTheColormapSaysAtEveryDepth)
{
    // github-dark's background and text, an accent, and grey steps.
    const int colours[][3] = {{13, 17, 23}, {230, 237, 243}, {47, 129, 247}, {255, 0, 0}, {1, 2, 3}, {128, 128, 128}};
    for (int depth : {8, 15, 16, 24, 30}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        Xvfb server;
        ASSERT_TRUE(server.start(320, 200, depth));
        Display* d = XOpenDisplay(server.display_name().c_str());
        ASSERT_NE(d, nullptr);
        const int s = DefaultScreen(d);
        std::vector<unsigned long> pixels;
        for (const auto& c : colours) {
            XColor x{};
            x.red = static_cast<unsigned short>(c[0] * 257);
            x.green = static_cast<unsigned short>(c[1] * 257);
            x.blue = static_cast<unsigned short>(c[2] * 257);
            // XAllocColor gives the closest colour the visual has, so at low depths the pixel may
            // show something else than asked. That is why the capture is compared with queried_rgb
            // and not with colours.
            ASSERT_TRUE(XAllocColor(d, DefaultColormap(d, s), &x));
            pixels.push_back(x.pixel);
        }
        Window w = XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, 120, 60, 0, 0, pixels[0]);
        XMapWindow(d, w);
        ASSERT_TRUE(wait_viewable(d, w, 10));
        GC gc = DefaultGC(d, s);
        for (size_t i = 1; i < pixels.size(); ++i) {
            XSetForeground(d, gc, pixels[i]);
            // Colour 0 is the background; the others are bars 15 wide, 18 apart. The last starts
            // at 90 and ends at 104, inside the 120 pixels.
            XFillRectangle(d, w, gc, static_cast<int>(i) * 18, 10, 15, 40);
        }
        XSync(d, False);
        CapturedImage image;
        std::string error;
        ASSERT_TRUE(capture_window_rgb(d, w, image, error)) << error;
        ASSERT_EQ(image.width, 120);
        ASSERT_EQ(image.height, 60);
        const std::vector<uint8_t> expected = queried_rgb(d, w, 120, 60);
        // Must hold before the loop below, which indexes both vectors with one counter.
        ASSERT_EQ(image.rgb.size(), expected.size());
        size_t wrong = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            wrong += image.rgb[i] != expected[i];
        EXPECT_EQ(wrong, 0u) << "first pixel " << int(image.rgb[0]) << "," << int(image.rgb[1]) << ","
                             << int(image.rgb[2]) << " expected " << int(expected[0]) << "," << int(expected[1]) << ","
                             << int(expected[2]);
        // Here the colours survive unchanged, so the background can be checked against its literal
        // value, independent of queried_rgb.
        if (depth == 24) {
            EXPECT_EQ(std::vector<uint8_t>(image.rgb.begin(), image.rgb.begin() + 3),
                      (std::vector<uint8_t>{13, 17, 23}))
                << "24-bit TrueColor gives the bytes of the pixel";
        }
        // Close the client first: Xlib ends the process when it finds its server gone.
        XCloseDisplay(d);
        server.stop();
    }
}

} // namespace
