/*
 * Gives widgets their shared geometry, style lookup and drawing calls. The drawing calls set the
 * font or foreground they need on the widget's gc each time and do not restore it, so even these
 * const methods change state that other users of the same gc see.
 */
#include "toolkit/widgets/widget.h"

#include <algorithm>

#include "toolkit/render/colour_cache.h"
#include "toolkit/render/rounded_geometry.h"

// x2 and y2 are the far edges, which contains counts as inside: x 10 and width 100 give x2 110.
// Both strings must be non-null, as std::string is built from them.
Widget::Widget(Display* display_, int screen_, Drawable drawable_, GC gc_, UiContext* ui_, int x, int y, int width,
               int height, const char* class_name_, const char* text_)
    : display(display_), screen(screen_), drawable(drawable_), gc(gc_), ui(ui_), x1(x), y1(y), x2(x + width),
      y2(y + height), class_name(class_name_), text(text_)
{
}

bool Widget::contains(int px, int py) const
{
    return point_in_rounded_box(px, py, x1, y1, x2, y2, corner_radius(x2 - x1, y2 - y1, 0));
}

Style Widget::resolve_style() const
{
    return ui ? get_style(*ui, style_name) : Style{};
}

unsigned long Widget::pixel(const Rgb& c) const
{
    // Needs a context, unlike resolve_style; fill and override_text depend on it through this
    // call.
    return pixel_for_rgb(ui->display, ui->screen, c.red, c.green, c.blue);
}

void Widget::override_text(Style& style, const Rgb& colour) const
{
    style.text_pixel = pixel(colour);
    style.text = colour;
    style.smooth = true;
}

void Widget::draw_text(const Style& style, int x, int baseline, const std::string& s) const
{
    if (!style.font || s.empty())
        return;
    XSetFont(display, gc, style.font->fid);
    XSetForeground(display, gc, style.text_pixel);
    XDrawString(display, drawable, gc, x, baseline, s.data(), static_cast<int>(s.size()));
}

// The :: reaches the free function, which this member's name would otherwise hide.
void Widget::draw_text_run(const Style& style, int baseline, const TextAt* texts, int n) const
{
    if (!style.font)
        return;
    XSetFont(display, gc, style.font->fid);
    XSetForeground(display, gc, style.text_pixel);
    ::draw_text_run(display, drawable, gc, style.font, baseline, texts, n);
}

void Widget::fill(const Rgb& colour, int x, int y, int width, int height) const
{
    // A negative size cast to unsigned would turn into a huge one.
    if (width <= 0 || height <= 0)
        return;
    XSetForeground(display, gc, pixel(colour));
    XFillRectangle(display, drawable, gc, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

Rgb pick_colour(ThemeSlot slot, const Rgb& fallback)
{
    return current_theme ? theme_rgb(*current_theme, slot) : fallback;
}
