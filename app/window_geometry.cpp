/*
 * Computes the main window's box from the screen size or from the options.
 */
#include "app/window_geometry.h"

#include "toolkit/frame/common_options.h"

WindowGeometry main_window_geometry(const CommonOptions& options, int screen_width, int screen_height)
{
    if (options.fullscreen)
        return WindowGeometry{0, 0, screen_width - 2, screen_height - 2};
    // Each zero falls back separately: width 800 with height 0 gives 800x680.
    return WindowGeometry{20, 20, options.width ? options.width : 960, options.height ? options.height : 680};
}
