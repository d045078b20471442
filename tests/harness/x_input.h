#pragma once

#include <X11/Xlib.h>

// Real input through XTest, at window coordinates; each call is flushed to the server.
void move_pointer(Display* display, Window window, int x, int y);
void click(Display* display, Window window, int x, int y, unsigned button = 1);
void press_key(Display* display, KeySym keysym);
// Holds the key down for the time, as a user does: the server repeats it.
void hold_key(Display* display, KeySym keysym, double seconds);
