#pragma once

#include <X11/Xlib.h>

#include "toolkit/render/damage.h"

// The back buffer, frame_record.buffer: a server-side copy of the last
// finished frame. It is made at the window's size by the first frame that
// needs it and freed with the frame record.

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

// Makes the buffer for a window of this size before the window maps, so the
// round trip that checks its allocation comes before the map, not between the
// map and the first frame; nothing in Immediate mode.
void prepare_back_buffer(Display* display, int width, int height);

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

// Repairs one Expose rectangle from the buffer; false when a new frame is needed.
bool handle_expose(Display* display, Window window, int x, int y, int width, int height);
