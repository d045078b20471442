#pragma once

#include <X11/Xlib.h>

#include <string>

#include "toolkit/render/rgb.h"
#include "toolkit/render/style.h"

// Hand-over from a fill to the outline that follows it: the face was shaded and
// already carries its one-pixel border.
struct LastFill {
    bool shaded = false;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

extern LastFill last_fill;

// True when the last fill_panel was shaded; its reader clears it.
extern bool last_panel_shaded;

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
