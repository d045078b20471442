/*
 * Fills the window in dependency order: the style context, the styles registered in it, the
 * widgets that receive a pointer to it, then the button handlers.
 */
#include "app/window_content.h"

#include "app/app_widgets.h"
#include "app/main_window.h"
#include "app/selftest.h"
#include "app/watch_actions.h"
#include "app/window_styles.h"

void build_main_window()
{
    const AppWindow& app = app_window;
    UiContext& ui = ui_context;
    ui.display = app.display;
    ui.window = app.window;
    ui.screen = app.screen;
    ui.gc = app.gc;
    ui.styles.clear();
    ui.current_style = 0;
    register_styles(ui);
    create_app_widgets(app.display, app.screen, app.window, app.gc, &ui);
    wire_app_buttons();
}

void wire_app_buttons()
{
    // The widgets must exist by now, as each button pointer is dereferenced directly.
    const AppWidgets& w = app_widgets;
    w.refresh()->on_click = start_live_watch;
    w.stop()->on_click = stop_live_watch;
    w.example()->on_click = show_example_data;
    w.selftest()->on_click = run_selftest;
}
