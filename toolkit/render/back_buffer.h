#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/damage.h"

// A server-side copy of the last finished frame: the buffered modes' drawing
// target, copied onto the window where a frame changed it, and what repairs
// Expose damage.
struct BackBuffer {
    Pixmap pixmap = 0;
    int width = 0;
    int height = 0;
    bool valid = false;
    bool seen_expose = false;
    Window window = 0;
};

extern BackBuffer back_buffer;

// Copies the finished frame into the buffer (not in Immediate mode, not before
// the first Expose, not while the window is not viewable).
void refresh_back_buffer(Display* display, Window window);

// The buffer as the drawing target of a frame, in Dirty and Retained mode after
// the first Expose: the frame is drawn into it and shown by copying what it
// changed onto the window. The buffer then always holds the whole frame, with
// no copy from the window, whose hidden parts cannot be copied, and no
// GetWindowAttributes round trip: the size is the caller's. Made again at
// that size when it differs; filled with the window's background, as a window
// is when first exposed, when new or last drawn for another window (not valid
// until shown); 0 when frames draw straight into the window, and also while
// the server has no memory for a buffer of this size.
Pixmap back_buffer_target(Display* display, Window window, int width, int height, unsigned long background);

// Fills a rectangle of the buffer with a pixel: what XClearArea does on a window
// with that background.
void fill_back_buffer(Display* display, unsigned long pixel, int x, int y, int width, int height);

// The same on any drawable of the display, with the quiet GC.
void fill_quietly(Display* display, Drawable d, unsigned long pixel, int x, int y, int width, int height);

// Copies the frame's damage from the buffer onto the window; the buffer then
// holds the finished frame.
void show_back_buffer_areas(Display* display, Window window, const Damage& damage);

// A GraphicsExpose for the buffer: part of the window was hidden when it was
// copied, so the buffer no longer holds the frame until the next whole copy.
void note_graphics_expose(Display* display, Drawable drawable);

// Frees the buffer when it was made on this connection; the next frame makes a new one.
void release_back_buffer(Display* display);

// Repairs one Expose rectangle from the buffer; false when a new frame is needed.
bool handle_expose(Display* display, Window window, int x, int y, int width, int height);
