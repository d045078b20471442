#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "app/event_loop.h"
#include "app/frame_pass.h"
#include "app/main_window.h"
#include "app/window_content.h"
#include "app/window_styles.h"
#include "toolkit/frame/common_options.h"
#include "tests/app/looks.h"
#include "tests/app/monitor_fixture.h"
#include "tests/harness/xvfb.h"
#include "toolkit/frame/theme_with_x.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/frame_shortcuts.h"
#include "toolkit/render/render_mode.h"
#include "toolkit/render/rounded_look.h"

// The main window made in the test's own process, as main makes it, so a test
// can switch the toolkit's frame shortcuts and read what each frame sends.
class InProcessWindow {
public:
    explicit InProcessWindow(Display* display) : display_(display) {}

    Window open()
    {
        AppWindow& app = app_window;
        open_app_window(app, CommonOptions{}, display_);
        window_ = app.window;
        show_main_window(app);
        XEvent mapped;
        XWindowEvent(display_, window_, StructureNotifyMask, &mapped);
        XPutBackEvent(display_, &mapped);
        clear_history();
        monitor_state = MonitorState{};
        build_main_window();
        forget_frame();
        pump();
        return window_;
    }

    void close()
    {
        delete_app_widgets();
        destroy_styles(ui_context);
        close_app_window(app_window);
    }

    // Dispatches what the server has sent, as the event loop does.
    void pump()
    {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            dispatch_event(event);
        }
    }

private:
    Display* display_;
    Window window_ = 0;
};

// Sets the theme and its rounded look for the test, and back at the end. The
// look is reset first: applying no theme leaves the last one's look on.
inline void use_theme(const char* name)
{
    current_theme = name ? find_theme(name) : nullptr;
    rounded_look = RoundedLook{};
    apply_rounded_look(current_theme);
}

// A test in one look and render mode, set before its windows open; the
// classic look and the frame shortcuts are back afterwards.
class LookTest : public testing::TestWithParam<Look> {
protected:
    void SetUp() override
    {
        display = open_test_display();
        use_theme(GetParam().theme);
        render_mode() = GetParam().mode;
    }
    void TearDown() override
    {
        frame_shortcuts = true;
        use_theme(nullptr);
        XCloseDisplay(display);
    }

    Display* display = nullptr;
};
