#pragma once

#include <X11/Xlib.h>

#include <string>

#include "toolkit/frame/theme_with_x.h"
#include "toolkit/render/box_rect.h"
#include "toolkit/render/rgb.h"
#include "toolkit/render/style.h"
#include "toolkit/render/text_run.h"

// The leading fields of every widget. Widgets are plain classes that begin
// with these; nothing is virtual.
struct Widget {
    Display* display = nullptr;
    int screen = 0;
    Drawable drawable = 0;
    GC gc = nullptr;
    UiContext* ui = nullptr;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::string class_name;
    std::string text;
    std::string style_name;
    bool visible = true;
    bool enabled = true;
    bool focused = false;

    Widget(Display* display, int screen, Drawable drawable, GC gc, UiContext* ui, int x, int y, int width, int height,
           const char* class_name, const char* text);

    // Inclusive on all four edges; the corners are cut while the rounded look is on.
    bool contains(int px, int py) const;
    // A copy of the widget's style; the empty style without a context.
    Style resolve_style() const;
    // The colour as a pixel of the context's display and screen.
    unsigned long pixel(const Rgb& colour) const;
    // The style's text colour replaced by an override.
    void override_text(Style& style, const Rgb& colour) const;
    // Draws text in the style's font and text pixel, when both font and text exist.
    void draw_text(const Style& style, int x, int baseline, const std::string& s) const;
    // The same for texts along one baseline, in one request.
    void draw_text_run(const Style& style, int baseline, const TextAt* texts, int n) const;
    // Fills a rectangle in a colour.
    void fill(const Rgb& colour, int x, int y, int width, int height) const;
};

// Where a widget's draw may paint: all of it, and its content (all but the
// shaded images of its boxes, which a frame tells apart by their own digests).
struct DrawnExtent {
    BoxRect all;
    BoxRect content;
};

// The slot of the current theme, or the built-in colour without a theme.
Rgb pick_colour(ThemeSlot slot, const Rgb& fallback);
