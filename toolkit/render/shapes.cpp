/*
 * Draws boxes, captions and background panels on an X drawable, with faces either as the shaded
 * image from draw_shaded_box or as plain Xlib fills, lines and arcs. Where look and style allow it
 * the shaded way is tried first, and a false result falls through to the plain one. A shaded image
 * already holds its border, so hand_over carries that fact to the next step: outline_rounded_box
 * skips the same box, and take_panel_shaded tells a panel's caller. A fill's record must therefore
 * be used before the next fill replaces it.
 */
#include "toolkit/render/shapes.h"

#include <cstdlib>

#include "toolkit/render/frame_record.h"
#include "toolkit/render/known_pixels.h"
#include "toolkit/render/rounded_geometry.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/render/shaded_box.h"
#include "toolkit/render/text_width.h"

namespace {

// X arc angles in 64ths of a degree.
constexpr int deg90 = 90 * 64;

struct Corner {
    int x;
    int y;
    int start;
};

// The four quarter arcs with 2r x 2r boxes: top-left, top-right, bottom-right, bottom-left.
void corners(int x1, int y1, int x2, int y2, int r, Corner out[4])
{
    // X places an arc by the top-left of its box, so the far ones step back by 2r: with x2 = 100
    // and r = 5 the right-hand boxes run from 90 to 100. Angles go counter-clockwise from three
    // o'clock, so the top-right quarter starts at 0.
    out[0] = {x1, y1, deg90};
    out[1] = {x2 - 2 * r, y1, 0};
    out[2] = {x2 - 2 * r, y2 - 2 * r, 3 * deg90};
    out[3] = {x1, y2 - 2 * r, 2 * deg90};
}

unsigned as_size(int v)
{
    return static_cast<unsigned>(v);
}

bool shaded_allowed(const Style& style)
{
    return rounded_active() && style.smooth;
}

// Hand-over from a fill to the outline that follows it: the face was shaded and
// already carries its one-pixel border.
struct LastFill {
    bool shaded = false;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// What a primitive hands to the one drawn after it (the drawing is one thread's
// at a time, under the display lock).
struct HandOver {
    LastFill last_fill;
    // The last fill_panel was shaded; its reader clears it.
    bool panel_shaded = false;
};

HandOver hand_over;

// The shaded face with the style's colours, strength and radius.
bool shaded_face(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2, int radius,
                 double strength)
{
    return draw_shaded_box(display, d, gc, x1, y1, x2, y2, radius, lighten(style.fill), darken(style.fill),
                           style.border, strength, nullptr);
}

} // namespace

void fill_rounded_box(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2)
{
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (shaded_allowed(style) &&
        shaded_face(display, d, gc, style, x1, y1, x2, y2, corner_radius(w, h, font_height(style.font)), 0.5)) {
        hand_over.last_fill = LastFill{true, x1, y1, x2, y2};
        return;
    }
    hand_over.last_fill = LastFill{false, x1, y1, x2, y2};
    known_unknown(d, box_outline_extent(x1, y1, x2, y2));
    XSetForeground(display, gc, style.fill_pixel);
    const int r = style.radius;
    // Two overlapping bars form a cross and quarter discs fill its corners: a 20 x 10 box with r =
    // 3 gets bars of 14 x 10 and 20 x 4. A radius of half the shorter side or more would leave a
    // bar empty, or negative and so huge after as_size; such boxes are filled square.
    if (r > 0 && 2 * r < std::min(w, h)) {
        XFillRectangle(display, d, gc, x1 + r, y1, as_size(w - 2 * r), as_size(h));
        XFillRectangle(display, d, gc, x1, y1 + r, as_size(w), as_size(h - 2 * r));
        Corner c[4];
        corners(x1, y1, x2, y2, r, c);
        for (const Corner& k : c)
            XFillArc(display, d, gc, k.x, k.y, as_size(2 * r), as_size(2 * r), k.start, deg90);
        return;
    }
    XFillRectangle(display, d, gc, x1, y1, as_size(w), as_size(h));
}

void outline_rounded_box(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2)
{
    LastFill& last = hand_over.last_fill;
    // All four edges must match, so a shaded fill does not suppress the outline of a different
    // box. The flag is cleared either way, so a second outline of the same box is drawn.
    const bool just_shaded = last.shaded && last.x1 == x1 && last.y1 == y1 && last.x2 == x2 && last.y2 == y2;
    last.shaded = false;
    // The shaded face holds a border one pixel wide; a wider one still has to be drawn over it.
    if (just_shaded && style.border_width <= 1)
        return;
    known_unknown(d, BoxRect{x1 - style.border_width - 1, y1 - style.border_width - 1, x2 + style.border_width + 2,
                             y2 + style.border_width + 2});
    XSetForeground(display, gc, style.border_pixel);
    XGCValues values;
    values.line_width = style.border_width;
    XChangeGC(display, gc, GCLineWidth, &values);
    const int r = style.radius;
    if (r <= 0) {
        XDrawRectangle(display, d, gc, x1, y1, as_size(x2 - x1), as_size(y2 - y1));
        return;
    }
    XDrawLine(display, d, gc, x1 + r, y1, x2 - r, y1);
    XDrawLine(display, d, gc, x2, y1 + r, x2, y2 - r);
    XDrawLine(display, d, gc, x1, y1 + r, x1, y2 - r);
    XDrawLine(display, d, gc, x1 + r, y2, x2 - r, y2);
    Corner c[4];
    corners(x1, y1, x2, y2, r, c);
    for (const Corner& k : c)
        XDrawArc(display, d, gc, k.x, k.y, as_size(2 * r), as_size(2 * r), k.start, deg90);
}

namespace {

// A face and outline: shaded with the given radius when allowed, else plain.
void framed_box(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2, int radius)
{
    // On failure fill_rounded_box makes its own shaded attempt, at strength 0.5 and with
    // corner_radius instead of the radius given here, before it goes plain.
    if (shaded_allowed(style) && shaded_face(display, d, gc, style, x1, y1, x2, y2, radius, 1.0))
        return;
    fill_rounded_box(display, d, gc, style, x1, y1, x2, y2);
    outline_rounded_box(display, d, gc, style, x1, y1, x2, y2);
}

} // namespace

void draw_box(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2)
{
    framed_box(display, d, gc, style, x1, y1, x2, y2, corner_radius(x2 - x1, y2 - y1, font_height(style.font)));
}

void draw_button_box(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2)
{
    framed_box(display, d, gc, style, x1, y1, x2, y2, button_radius(x2 - x1, y2 - y1, font_height(style.font)));
}

void draw_box_label(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2,
                    const std::string& text)
{
    if (!style.font || text.empty())
        return;
    const int p = rounded_active() ? rounded_text_inset(font_height(style.font)) : 2;
    const std::string fitted = fit_text(style, text, (x2 - x1) - 2 * p);
    if (fitted.empty())
        return;
    XSetFont(display, gc, style.font->fid);
    XSetForeground(display, gc, style.text_pixel);
    const int half = floor_div((x2 - x1) - text_width(style.font, fitted), 2);
    // Text too wide to centre within the inset starts at the inset: width 20, text 24 and p = 2
    // give half = -2, so x is x1 + 2 and the overrun falls on the right.
    const int x = half >= p ? x1 + half : x1 + p;
    // Centres the font's ascent and descent, not this text's ink, so captions in one font and
    // equal boxes share a baseline: height 30, ascent 11 and descent 3 put it 19 below y1.
    const int y = y1 + floor_div((y2 - y1) + style.font->ascent - style.font->descent, 2);
    known_unknown(d, text_ink(style.font, fitted, x, y));
    XDrawString(display, d, gc, x, y, fitted.data(), static_cast<int>(fitted.size()));
}

void fill_panel(Display* display, Drawable d, GC gc, const Style& style, const Rgb& colour, bool shaded,
                double shadow_strength, int x1, int y1, int x2, int y2, bool white_takes_style_fill)
{
    // Reset before any return, so an unread result from an earlier panel is not taken for this
    // one's.
    hand_over.panel_shaded = false;
    const unsigned w = as_size(x2 - x1);
    const unsigned h = as_size(y2 - y1);
    if (!rounded_active()) {
        XFillRectangle(display, d, gc, x1, y1, w, h);
        return;
    }
    Rgb c = colour;
    // The substitute colour reaches only the shaded image; the plain fill uses the foreground the
    // caller set in the GC.
    if (white_takes_style_fill && shaded && style.smooth && c == Rgb{255, 255, 255})
        c = style.fill;
    if (shaded) {
        const Rgb border = style.smooth ? style.border : dim(c);
        const int radius = corner_radius(x2 - x1, y2 - y1, font_height(style.font));
        if (draw_shaded_box(display, d, gc, x1, y1, x2, y2, radius, lighten(c), darken(c), border, shadow_strength,
                            nullptr)) {
            hand_over.panel_shaded = true;
            return;
        }
    }
    known_unknown(d, BoxRect{x1, y1, x2, y2});
    XFillRectangle(display, d, gc, x1, y1, w, h);
}

BoxRect box_outline_extent(int x1, int y1, int x2, int y2)
{
    // The far edges are exclusive: x2 + 1 takes in column x2, where the outline's right side lies.
    return BoxRect{x1 - 1, y1 - 1, x2 + 1, y2 + 1};
}

BoxRect box_shadow_extent(int x1, int y1, int x2, int y2)
{
    if (!rounded_active())
        return BoxRect{};
    // The widest margin a shaded image of this look has.
    const int m = std::abs(rounded_look.shadow_offset_y) + rounded_look.shadow_blur + 2;
    return BoxRect{x1 - m, y1 - m, x2 + m, y2 + m};
}

bool take_panel_shaded()
{
    const bool shaded = hand_over.panel_shaded;
    hand_over.panel_shaded = false;
    return shaded;
}
