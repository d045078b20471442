#include "app/main_window.h"

#include "toolkit/frame/common_options.h"
#include "toolkit/frame/theme_with_x.h"

AppWindow app_window;

WindowGeometry main_window_geometry(const CommonOptions& options, int screen_width, int screen_height)
{
    if (options.fullscreen)
        return WindowGeometry{0, 0, screen_width - 2, screen_height - 2};
    return WindowGeometry{20, 20, options.width ? options.width : 960, options.height ? options.height : 680};
}

unsigned long main_window_background(Display* display, int screen)
{
    if (!current_theme)
        return WhitePixel(display, screen);
    const ThemeColor& bg = current_theme->colors[static_cast<int>(ThemeSlot::Background)];
    XColor colour{};
    colour.red = static_cast<unsigned short>(bg.red * 257);
    colour.green = static_cast<unsigned short>(bg.green * 257);
    colour.blue = static_cast<unsigned short>(bg.blue * 257);
    colour.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, DefaultColormap(display, screen), &colour))
        return colour.pixel;
    return WhitePixel(display, screen);
}

Window create_main_window(Display* display, int screen, const CommonOptions& options, unsigned long background)
{
    WindowGeometry g = main_window_geometry(options, DisplayWidth(display, screen), DisplayHeight(display, screen));
    return XCreateSimpleWindow(display, RootWindow(display, screen), g.x, g.y, static_cast<unsigned>(g.width),
                               static_cast<unsigned>(g.height), 1, BlackPixel(display, screen),
                               background);
}

void show_main_window(AppWindow& app)
{
    XStoreName(app.display, app.window, main_window_title);
    XSelectInput(app.display, app.window,
                 KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask |
                     StructureNotifyMask);
    app.delete_atom = XInternAtom(app.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(app.display, app.window, &app.delete_atom, 1);
    XMapWindow(app.display, app.window);
}
