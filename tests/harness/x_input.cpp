/*
 * Turns window positions and keysyms into the root coordinates and keycodes that XTest events
 * need, queues the events, and ends with XSync, so the server has processed them before the call
 * returns.
 */
#include "tests/harness/x_input.h"

#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

void move_pointer(Display* display, Window window, int x, int y)
{
    int root_x = 0, root_y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), root_x, root_y, CurrentTime);
    XSync(display, False);
}

void click(Display* display, Window window, int x, int y, unsigned button)
{
    move_pointer(display, window, x, y);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void hold_key(Display* display, KeySym keysym, double seconds)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    // The press must reach the server before the sleep: left in Xlib's output buffer, it would go
    // out together with the release and the key would not be held.
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

void press_key(Display* display, KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}
