/*
 * Describes the window to the window manager through X properties. Size, input and class hints go
 * through Xlib's own call, while the _NET_WM ones are written directly by two helpers, one for
 * text and one for numbers. Calling intern_window_atoms first lets their atom lookups be answered
 * from Xlib's cache.
 */
#include "app/window_properties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "app/window_geometry.h"
#include "app/window_icon.h"

namespace {

// The smallest size --geometry accepts.
constexpr int min_width = 200;
constexpr int min_height = 150;

// WM_LOCALE_NAME is XSetWMProperties', WM_PROTOCOLS XSetWMProtocols'.
const char* const window_atom_names[] = {"WM_DELETE_WINDOW", "WM_PROTOCOLS", "WM_LOCALE_NAME",    "UTF8_STRING",
                                         "_NET_WM_PID",      "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_WM_ICON"};

// Format 8 makes the length a count of bytes, so strlen leaves the terminating zero out of the
// property.
void set_utf8(Display* display, Window window, const char* name, const char* text)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), XInternAtom(display, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(text), static_cast<int>(std::strlen(text)));
}

// With format 32, Xlib reads an array of long even where long is 64 bits, hence the vector's type;
// the length counts elements, not bytes.
void set_cardinals(Display* display, Window window, const char* name, const std::vector<long>& values)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

} // namespace

void set_window_properties(Display* display, Window window, const WindowGeometry& geometry, int argc, char** argv)
{
    XSizeHints size{};
    size.flags = PPosition | PSize | PMinSize;
    size.x = geometry.x;
    size.y = geometry.y;
    size.width = geometry.width;
    size.height = geometry.height;
    size.min_width = min_width;
    size.min_height = min_height;
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    // Arrays rather than literals, because the Xlib structures below hold non-const pointers.
    char res_name[] = "faultwatch";
    char res_class[] = "Faultwatch";
    XClassHint class_hint{res_name, res_class};
    // The name shown for the iconified window: WM_ICON_NAME, which ICCCM asks
    // for, and its UTF-8 twin.
    XTextProperty icon_name{reinterpret_cast<unsigned char*>(res_name), XA_STRING, 8, std::strlen(res_name)};
    // Also sets WM_CLIENT_MACHINE and WM_COMMAND; WM_NAME stays XStoreName's.
    XSetWMProperties(display, window, nullptr, &icon_name, argv, argc, &size, &hints, &class_hint);

    set_cardinals(display, window, "_NET_WM_PID", {static_cast<long>(getpid())});
    set_utf8(display, window, "_NET_WM_NAME", main_window_title);
    set_utf8(display, window, "_NET_WM_ICON_NAME", res_name);
}

void set_window_icon(Display* display, Window window)
{
    set_cardinals(display, window, "_NET_WM_ICON", window_icon_data());
    // Sends the request now without waiting for a reply, instead of leaving it in the output
    // buffer until a later call.
    XFlush(display);
}

void intern_window_atoms(Display* display)
{
    constexpr int count = static_cast<int>(std::size(window_atom_names));
    char* names[count];
    for (int i = 0; i < count; ++i)
        names[i] = const_cast<char*>(window_atom_names[i]);
    // The values are dropped, as only the cache entries matter; False creates atoms the server
    // does not have yet.
    Atom atoms[count];
    XInternAtoms(display, names, count, False, atoms);
}
