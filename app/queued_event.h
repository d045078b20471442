#pragma once

#include <X11/Xlib.h>

// The next event already here, read without waiting and without a request;
// false when none has arrived.
inline bool next_queued_event(Display* display, XEvent& next)
{
    if (XEventsQueued(display, QueuedAfterReading) == 0)
        return false;
    XPeekEvent(display, &next);
    return true;
}
