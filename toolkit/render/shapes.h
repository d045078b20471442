#pragma once

#include <X11/Xlib.h>

#include <string>

#include "toolkit/render/box_rect.h"
#include "toolkit/render/rgb.h"
#include "toolkit/render/style.h"

// A fill tells the outline after it whether its face was shaded (and so
// carries its border already); fill_panel tells its caller (take_panel_shaded).
void fill_rounded_box(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2);
void outline_rounded_box(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2);
void draw_box(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2);
void draw_button_box(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2);

// The caption fitted into the box and centred.
void draw_box_label(Display* display, Drawable d, GC gc, const Style& style, int x1, int y1, int x2, int y2,
                    const std::string& text);

// A background panel in any colour; the plain path fills with the GC's foreground.
void fill_panel(Display* display, Drawable d, GC gc, const Style& style, const Rgb& colour, bool shaded,
                double shadow_strength, int x1, int y1, int x2, int y2, bool white_takes_style_fill);

// Whether the last fill_panel was shaded (its shaded image carries the
// outline); cleared by the reading.
bool take_panel_shaded();

// Where a box from x1, y1 to x2, y2 drawn by these primitives may paint: its
// face and outline, the outline on the far edges and a two-pixel ring.
BoxRect box_outline_extent(int x1, int y1, int x2, int y2);

// And its shaded image in the rounded look, the shadow included; empty in the
// classic look.
BoxRect box_shadow_extent(int x1, int y1, int x2, int y2);
