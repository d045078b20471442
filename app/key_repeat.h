#pragma once

#include <X11/Xlib.h>

// Tells the server's autorepeat from real key presses. A held key repeats as
// a release and a press with the same time (or, with detectable autorepeat,
// as presses alone); a key is held from its press until a release that no
// such press follows.

// True when the press repeats a key that is still held, pressed last at
// most a second before.
bool press_is_repeat(const XKeyEvent& press);

// A release: the key is up unless the next event queued is its repeat.
void note_key_release(Display* display, const XKeyEvent& release);
