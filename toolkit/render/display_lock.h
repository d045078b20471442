#pragma once

#include <X11/Xlib.h>

// The display's lock for a scope; nested locks on one thread are fine. Frames
// and the back buffer change only under it, so the worker's capture, which
// takes it too, always falls between two frames.
class DisplayLock {
public:
    explicit DisplayLock(Display* display) : display_(display) { XLockDisplay(display_); }
    ~DisplayLock() { XUnlockDisplay(display_); }
    DisplayLock(const DisplayLock&) = delete;
    DisplayLock& operator=(const DisplayLock&) = delete;

private:
    Display* display_;
};
