#include <X11/Xlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/main_window.h"
#include "app/watch_actions.h"
#include "toolkit/frame/common_options.h"

int main(int argc, char** argv)
{
    XInitThreads();
    const std::vector<std::string> log_columns{"mem_available_kb", "mem_free_kb", "swap_free_kb"};
    int outcome = parse_common_options(argc, argv, "faultwatch", "1.0.0",
                                       "app options: none (GUI app; common options above)", {}, log_columns,
                                       common_options);
    if (outcome == 1)
        return 0;
    if (outcome == 2)
        return 2;

    AppWindow& app = app_window;
    app.display = XOpenDisplay(nullptr);
    if (!app.display) {
        std::fputs("faultwatch: cannot open display\n", stderr);
        return 1;
    }
    app.screen = DefaultScreen(app.display);
    app.window = create_main_window(app.display, app.screen, common_options);

    show_main_window(app);
    app.gc = DefaultGC(app.display, app.screen);
    start_live_watch();
    run_event_loop();
    return 0;
}
