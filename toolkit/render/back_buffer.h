#pragma once

#include <X11/Xlib.h>

// A server-side copy of the last finished frame, for repairing Expose damage.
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

// The same from the window's size and map state as the caller knows them (no
// GetWindowAttributes round trip), copying only the rectangles the frame
// changed, or all of it when whole is set or the buffer is new.
void refresh_back_buffer_areas(Display* display, Window window, int width, int height, bool viewable,
                               const XRectangle* areas, int count, bool whole);

// A GraphicsExpose for the buffer: part of the window was hidden when it was
// copied, so the buffer no longer holds the frame until the next whole copy.
void note_graphics_expose(Drawable drawable);

// Repairs one Expose rectangle from the buffer; false when a new frame is needed.
bool handle_expose(Display* display, Window window, int x, int y, int width, int height);
