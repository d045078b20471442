#pragma once

#include <X11/Xlib.h>

#include <string>

// A text and where it starts on the run's baseline.
struct TextAt {
    int x = 0;
    const std::string* text = nullptr;
};

// Draws the texts, left to right along one baseline, in the GC's font and
// foreground, in as few requests as the protocol allows: each one's place is
// given as its distance from the end of the one before, which the server
// measures as the font's widths say. The pixels of one XDrawString each.
void draw_text_run(Display* display, Drawable d, GC gc, XFontStruct* font, int baseline, const TextAt* texts, int n);
