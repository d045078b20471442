#pragma once

#include <X11/Xlib.h>

// Has XCloseDisplay call forget with the display before the connection goes,
// for state kept per connection: a later connection may get its address, and
// none of its resource ids mean anything on another. Once per display and
// function, however often it is asked.
void when_display_closes(Display* display, void (*forget)(Display*));
