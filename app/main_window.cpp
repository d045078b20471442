/*
 * Opens the X connection and the one top-level window, and tears both down again. Opening only
 * creates the window; naming it, selecting its input and mapping it is a separate call, so a
 * caller can prepare the first frame in between. Closing empties the struct, so a second close
 * returns at once.
 */
#include "app/main_window.h"

#include "app/window_properties.h"

#include "toolkit/frame/common_options.h"
#include "toolkit/frame/theme_with_x.h"
#include "toolkit/render/colour_cache.h"
#include "toolkit/render/frame_record.h"

AppWindow app_window;

namespace {

// The theme's background pixel, or white.
unsigned long background_pixel(Display* display, int screen)
{
    if (!current_theme)
        return WhitePixel(display, screen);
    return window_background_pixel(display, screen, theme_rgb(*current_theme, ThemeSlot::Background));
}

} // namespace

bool open_app_window(AppWindow& app, const CommonOptions& options, Display* display)
{
    app = AppWindow{};
    app.owns_display = !display;
    app.display = display ? display : XOpenDisplay(nullptr);
    if (!app.display) {
        // Emptied again because owns_display was already set above; close_app_window then finds no
        // display and does nothing.
        app = AppWindow{};
        return false;
    }
    app.screen = DefaultScreen(app.display);
    app.background = background_pixel(app.display, app.screen);
    const WindowGeometry g =
        main_window_geometry(options, DisplayWidth(app.display, app.screen), DisplayHeight(app.display, app.screen));
    app.width = g.width;
    app.height = g.height;
    app.window =
        XCreateSimpleWindow(app.display, RootWindow(app.display, app.screen), g.x, g.y, static_cast<unsigned>(g.width),
                            static_cast<unsigned>(g.height), 1, BlackPixel(app.display, app.screen), app.background);
    app.gc = DefaultGC(app.display, app.screen);
    intern_window_atoms(app.display);
    app.delete_atom = XInternAtom(app.display, "WM_DELETE_WINDOW", False);
    open_frame_record(app.display);
    return true;
}

void show_main_window(const AppWindow& app)
{
    XStoreName(app.display, app.window, main_window_title);
    // Input is selected before the map, so the first Expose and the ConfigureNotify are not
    // missed.
    XSelectInput(app.display, app.window,
                 KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     ExposureMask | StructureNotifyMask);
    // With this protocol set, a window manager asks for a close by a ClientMessage instead of
    // cutting the connection.
    Atom protocols[] = {app.delete_atom};
    XSetWMProtocols(app.display, app.window, protocols, 1);
    XMapWindow(app.display, app.window);
}

void close_app_window(AppWindow& app)
{
    if (!app.display)
        return;
    // Goes first, while the display it was opened on is still connected.
    close_frame_record();
    XDestroyWindow(app.display, app.window);
    // XCloseDisplay sends what is still queued; a borrowed display stays open, so XSync must push
    // the destroy request out.
    if (app.owns_display)
        XCloseDisplay(app.display);
    else
        XSync(app.display, False);
    app = AppWindow{};
}
