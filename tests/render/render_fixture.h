/*
 * Gives each rendering test its own display connection, a GC, a mapped 300 x 200 window and an
 * open frame record, with helpers that draw and read pixels back. SetUp builds these in order and
 * TearDown releases them, so a derived fixture calls the base SetUp before using display and the
 * base TearDown after its own clean-up. The global rounded_look is reset at both ends, so one
 * test's look does not reach the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "tests/harness/x_query.h"
#include "tests/harness/xvfb.h"
#include "toolkit/render/colour_cache.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/render/style.h"
#include "toolkit/render/x_error_handler.h"

// A mapped window on the private server and helpers to read its pixels.
class RenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        install_x_error_handler();
        unsetenv("QUILLON_ROUNDED");
        rounded_look = RoundedLook{};
        display = open_test_display();
        screen = DefaultScreen(display);
        // Made on the root window, the GC serves any drawable of the same screen and depth,
        // pixmaps included.
        gc = XCreateGC(display, DefaultRootWindow(display), 0, nullptr);
        window = make_window(0, 0, 300, 200, true);
        open_frame_record(display);
    }
    void TearDown() override
    {
        // Runs while the connection is still open; closing the display then destroys the windows
        // this client made.
        close_frame_record();
        XFreeGC(display, gc);
        XCloseDisplay(display);
        rounded_look = RoundedLook{};
    }

    Window make_window(int x, int y, int w, int h, bool map)
    {
        XSetWindowAttributes attrs{};
        attrs.background_pixel = WhitePixel(display, screen);
        // Keeps a window manager from moving, resizing or framing the window.
        attrs.override_redirect = True;
        Window win =
            XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                          0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect, &attrs);
        if (map) {
            XMapWindow(display, win);
            // XGetImage on a window fails with BadMatch unless it is viewable, so mapping has to
            // finish before pixels are read.
            EXPECT_TRUE(wait_viewable(display, win, 10));
            XClearWindow(display, win);
            XSync(display, False);
        }
        return win;
    }

    unsigned long pixel(const Rgb& c) { return pixel_for_rgb(display, screen, c.red, c.green, c.blue); }

    void fill(Drawable d, const Rgb& c, int x, int y, int w, int h)
    {
        XSetForeground(display, gc, pixel(c));
        XFillRectangle(display, d, gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    }

    // The 0xRRGGBB value at a pixel of a drawable.
    unsigned rgb_at(Drawable d, int x, int y)
    {
        XSync(display, False);
        XImage* image = XGetImage(display, d, x, y, 1, 1, AllPlanes, ZPixmap);
        // No masked pixel can equal this value, since those stay within 24 bits.
        if (!image)
            return 0xFFFFFFFFu;
        unsigned v = static_cast<unsigned>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(image);
        return v;
    }

    void use_theme_look(const Rgb& background = Rgb{46, 52, 64})
    {
        rounded_look = RoundedLook{};
        rounded_look.enabled = true;
        rounded_look.background = background;
    }

    Style plain_style(int radius = 6, int border_width = 1)
    {
        Style s;
        s.fill = Rgb{200, 100, 50};
        s.alt_fill = Rgb{10, 10, 10};
        s.border = Rgb{0, 0, 255};
        s.text = Rgb{0, 0, 0};
        s.fill_pixel = pixel(s.fill);
        s.alt_fill_pixel = pixel(s.alt_fill);
        s.border_pixel = pixel(s.border);
        s.text_pixel = pixel(s.text);
        s.smooth = true;
        s.radius = radius;
        s.border_width = border_width;
        // Null if the server has no matching font.
        s.font = XLoadQueryFont(display, "-misc-fixed-medium-r-normal--13-*");
        s.name = "test";
        return s;
    }

    Display* display = nullptr;
    int screen = 0;
    GC gc = nullptr;
    Window window = 0;
};

constexpr unsigned rgb_hex(const Rgb& c)
{
    // Rgb{46, 52, 64} gives 0x2E3440; channels must lie in 0 to 255 or they spill into their
    // neighbours.
    return static_cast<unsigned>(c.red << 16 | c.green << 8 | c.blue);
}
