/*
 * Turns pointer and key events into activations and paints the button to match its state. A click
 * takes two steps: press arms the button and gives it focus, and release disarms it and activates
 * only if the pointer is still inside. Activation records the command and then runs the callback.
 */
#include "toolkit/widgets/button.h"

#include <X11/keysym.h>

#include <utility>

#include "toolkit/render/shapes.h"

Button::Button(Display* display_, int screen_, Drawable drawable_, GC gc_, UiContext* ui_, int x, int y, int width,
               int height)
    : Widget(display_, screen_, drawable_, gc_, ui_, x, y, width, height, "GtkButton", "Button")
{
}

void Button::activate()
{
    // A command_id of 0 records nothing, but on_click still runs. The record is written first, so
    // the callback can already see it.
    if (command_id != 0) {
        activated = true;
        activated_id = command_id;
    }
    if (on_click)
        on_click();
}

bool Button::press(int x, int y, int button)
{
    if (!visible || !contains(x, y) || !enabled || button != 1)
        return false;
    focused = true;
    pressed = true;
    return true;
}

bool Button::release(int x, int y, int button)
{
    if (!pressed || button != 1)
        return false;
    pressed = false;
    // Letting go outside cancels the click, yet returns true because the release belongs to the
    // press taken earlier.
    if (!visible || !contains(x, y))
        return true;
    activate();
    return true;
}

bool Button::key(unsigned keysym, bool repeated)
{
    if (!focused || !enabled || repeated || (keysym != XK_Return && keysym != XK_space))
        return false;
    activate();
    return true;
}

void Button::draw()
{
    if (!visible)
        return;
    Style style = resolve_style();
    if (!enabled)
        override_text(style, disabled_text);
    if (pressed) {
        // Both forms of the fill change, on the local copy only: plain drawing reads the pixel,
        // the shaded face the RGB value.
        std::swap(style.fill_pixel, style.alt_fill_pixel);
        style.fill = style.alt_fill;
    }
    draw_button_box(display, drawable, gc, style, x1, y1, x2, y2);
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (inner_outline) {
        XSetForeground(display, gc, style.border_pixel);
        XDrawRectangle(display, drawable, gc, x1 + 1, y1 + 1, w <= 2 || h <= 2 ? 0u : static_cast<unsigned>(w - 2),
                       w <= 2 || h <= 2 ? 0u : static_cast<unsigned>(h - 2));
    }
    draw_box_label(display, drawable, gc, style, x1, y1, x2, y2, text);
    // XDrawRectangle reaches one pixel past its size, so this ring runs from x1 + 3 to x2 - 3. At
    // w = 7 its size is 1; below 6 the unsigned size would wrap to a huge one.
    if (focused && w >= 7 && h >= 7) {
        XSetForeground(display, gc, style.border_pixel);
        XDrawRectangle(display, drawable, gc, x1 + 3, y1 + 3, static_cast<unsigned>(w - 6),
                       static_cast<unsigned>(h - 6));
    }
}

DrawnExtent Button::drawn_extent() const
{
    if (!visible)
        return DrawnExtent{};
    const BoxRect content = box_outline_extent(x1, y1, x2, y2);
    return DrawnExtent{unite(content, box_shadow_extent(x1, y1, x2, y2)), content};
}
