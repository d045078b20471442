#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/event_loop.h"
#include "app/reference_frame.h"
#include "app/main_window.h"
#include "app/window_content.h"
#include "app/window_styles.h"
#include "app/meminfo_reader.h"
#include "app/watch_actions.h"
#include "app/window_properties.h"
#include "app/version.h"
#include "toolkit/frame/common_options.h"
#include "toolkit/frame/event_log.h"
#include "toolkit/frame/logging_worker.h"
#include "toolkit/frame/memory_lock.h"
#include "toolkit/frame/standard_fds.h"
#include "toolkit/frame/standard_output.h"
#include "toolkit/frame/stop_signal.h"
#include "toolkit/frame/stop_watch.h"
#include "toolkit/frame/window_capture.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/x_error_handler.h"

namespace {

// With a log or a screenshot: the self-pipe, the opened log, the stop signals and
// the detached worker, which then ends the process itself.
void start_worker(const std::vector<std::string>& log_columns)
{
    const CommonOptions& o = common_options;
    if (o.log_path.empty() && o.screenshot_path.empty())
        return;
    create_wake_pipe();
    if (!o.log_path.empty()) {
        std::string error;
        if (!event_log.open(o.log_path, "faultwatch", log_columns, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            std::exit(2);
        }
        std::atexit(log_shutdown);
    }
    start_stop_watch();
    install_stop_handlers();
    log_value_source = read_meminfo;
    draw_frame_for_capture = draw_frame_into;
    std::thread(logging_worker, app_window.display, app_window.window).detach();
}

} // namespace

int main(int argc, char** argv)
{
    ensure_standard_fds();
    XInitThreads();
    const std::vector<std::string> log_columns{"mem_available_kb", "mem_free_kb", "swap_free_kb"};
    int outcome =
        parse_common_options(argc, argv, "faultwatch", faultwatch_version,
                             "app options: none (GUI app; common options above)", {}, log_columns, common_options);
    if (outcome == 1)
        return 0;
    if (outcome == 2)
        return 2;

    AppWindow& app = app_window;
    install_x_error_handler();
    if (!open_app_window(app, common_options)) {
        std::fputs("faultwatch: cannot open display\n", stderr);
        return 1;
    }
    tolerate_lost_window(app.window);
    // The code and libraries are mapped now. Pages are locked as they come
    // in, so the worker's stack, should it exist by then, costs only what it
    // touches.
    lock_current_pages();
    start_worker(log_columns);

    const WindowGeometry geometry = main_window_geometry(common_options, DisplayWidth(app.display, app.screen),
                                                         DisplayHeight(app.display, app.screen));
    set_window_properties(app.display, app.window, geometry, argc, argv);
    // Everything the first frame asks of the server (fonts, the back buffer)
    // is asked before the map: over a slow link nothing is waited for
    // between the map and the first frame.
    build_main_window();
    prepare_back_buffer(app.display, app.width, app.height);
    show_main_window(app);
    start_live_watch();
    run_event_loop();
    // Before the log's lock is taken: a worker waiting on a log or a screenshot
    // that cannot take more gives up, and the display is no longer in its use.
    if (!release_worker())
        end_without_worker();
    close_app_window(app);
    destroy_styles(ui_context);
    // The shutdown row is written here, not only at exit, so a lost row can
    // still change the status; the atexit writer then finds the log closed.
    return final_status();
}
