#pragma once

#include <X11/Xlib.h>

// Installs, once, an X error handler under which a failed GetImage request
// returns null to its caller (so the documented fall-backs run), while every
// other protocol error stays fatal through Xlib's own default handler.
void install_x_error_handler();

// Errors about this window (BadWindow, BadDrawable) are not fatal: another
// client may destroy it at any time, and requests already sent then fail
// before its DestroyNotify, which ends the program, is read.
void tolerate_lost_window(Window window);

// The server may be short of memory for the next request (a pixmap the size
// of a huge window): its BadAlloc is not fatal. watched_allocation_failed then
// waits for the server's answer (one round trip) and says whether it came.
void watch_next_allocation(Display* display);
bool watched_allocation_failed(Display* display);
