/*
 * Gives widget tests a window to draw into, a UiContext with one style, and helpers that count
 * pixels by exact colour. The widget draws through ctx, and count() or differing() then reads the
 * window back. The background member links the helpers: clear() paints it and differing() measures
 * against it, so a changed background needs a clear() before drawing.
 */
#pragma once

#include "tests/render/render_fixture.h"
#include "toolkit/frame/theme_with_x.h"
#include "toolkit/render/style.h"

// A mapped 1000 x 400 window, a style context with one font, and pixel counting.
class WidgetDrawTest : public RenderTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, as it provides the display, window, screen and GC
        // copied into ctx below.
        RenderTest::SetUp();
        // The theme pointer is global, so it is reset on both sides of a test to keep one test's
        // look out of the next.
        current_theme = nullptr;
        XResizeWindow(display, window, 1000, 400);
        XSync(display, False);
        ctx.display = display;
        ctx.window = window;
        ctx.screen = screen;
        ctx.gc = gc;
        add_style(ctx, "default", Rgb{225, 225, 225}, Rgb{190, 190, 190}, Rgb{60, 60, 60}, Rgb{20, 20, 20}, 0, 1,
                  "-misc-fixed-medium-r-normal--13-*");
        clear();
    }
    void TearDown() override
    {
        current_theme = nullptr;
        RenderTest::TearDown();
    }

    // Switches to a theme's rounded look with a style in its colours.
    void use_theme(const char* id)
    {
        current_theme = find_theme(id);
        // ASSERT_NE leaves only this helper: the dereference below is not reached, but the calling
        // test goes on.
        ASSERT_NE(current_theme, nullptr);
        apply_rounded_look(current_theme);
        // The old "default" style has to go, because a lookup returns the first style of a given
        // name and cell() reads index 0.
        ctx.styles.clear();
        const Theme& t = *current_theme;
        add_style(ctx, "default", theme_rgb(t, ThemeSlot::Surface), theme_rgb(t, ThemeSlot::Selection),
                  theme_rgb(t, ThemeSlot::Border), theme_rgb(t, ThemeSlot::Text), 6, 1,
                  "-misc-fixed-medium-r-normal--13-*");
        background = theme_rgb(t, ThemeSlot::Background);
        clear();
    }

    void clear() { fill(window, background, 0, 0, 1000, 400); }

    // Pixels of exactly this colour inside the rectangle.
    int count(const Rgb& c, int x, int y, int w, int h)
    {
        XSync(display, False);
        XImage* image =
            XGetImage(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
        // No real count is negative, so -1 marks an unreadable image; differing() then yields w *
        // h + 1 instead of 0.
        if (!image)
            return -1;
        int n = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if ((XGetPixel(image, i, j) & 0xFFFFFF) == rgb_hex(c))
                    ++n;
        XDestroyImage(image);
        return n;
    }
    int differing(int x, int y, int w, int h) { return w * h - count(background, x, y, w, h); }

    int cell() const { return XTextWidth(ctx.styles[0].font, "a", 1); }

    UiContext ctx;
    Rgb background{255, 255, 255};
};
