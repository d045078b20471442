/*
 * Builds the main window's widgets on an off-screen pixmap and checks the two styles that this
 * leaves in ui_context. Each test picks a theme or none, calls build, then hands expect_styles the
 * colours it wants. The theme, the widgets, the styles and app_window are globals, so TearDown
 * resets them before the next test.
 */
#include "tests/app/monitor_fixture.h"
#include "app/main_window.h"
#include "app/window_content.h"
#include "app/window_styles.h"
#include "tests/harness/xvfb.h"
#include "toolkit/frame/theme_with_x.h"

namespace {

struct StyleColours {
    const char* name;
    Rgb fill, alt_fill, border, text;
};

class MainWindowStyles : public testing::Test {
protected:
    void SetUp() override { display = open_test_display(); }
    void TearDown() override
    {
        // The connection goes last, because ui_context and app_window still point to it while the
        // widgets and styles are taken down.
        current_theme = nullptr;
        delete_app_widgets();
        destroy_styles(ui_context);
        app_window = AppWindow{};
        XCloseDisplay(display);
    }

    // build_main_window on a pixmap of this connection.
    void build()
    {
        const int screen = DefaultScreen(display);
        app_window.display = display;
        app_window.screen = screen;
        app_window.gc = DefaultGC(display, screen);
        delete_app_widgets();
        // A pixmap is enough as a drawing target. It takes the screen's default depth because the
        // default GC works only with drawables of that depth. The server frees it when the
        // connection closes.
        app_window.window = XCreatePixmap(display, DefaultRootWindow(display), 960, 680,
                                          static_cast<unsigned>(DefaultDepth(display, screen)));
        build_main_window();
    }

    void expect_styles(const StyleColours (&expected)[2])
    {
        const UiContext& ui = ui_context;
        EXPECT_EQ(ui.display, display);
        EXPECT_EQ(ui.gc, DefaultGC(display, DefaultScreen(display)));
        // Stops here on a wrong count, so the loop can't index past the end.
        ASSERT_EQ(ui.styles.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const Style& s = ui.styles[i];
            EXPECT_EQ(s.name, expected[i].name);
            EXPECT_EQ(s.fill, expected[i].fill) << s.name;
            EXPECT_EQ(s.alt_fill, expected[i].alt_fill) << s.name;
            EXPECT_EQ(s.border, expected[i].border) << s.name;
            EXPECT_EQ(s.text, expected[i].text) << s.name;
            EXPECT_EQ(s.radius, 6);
            EXPECT_EQ(s.border_width, 1);
            EXPECT_NE(s.font, nullptr);
        }
        EXPECT_EQ(ui.current_style, 0);
        EXPECT_EQ(app_widgets.graph()->ui, &ui_context);
    }

    Display* display = nullptr;
};

TEST_F(MainWindowStyles, ClassicGreys)
{
    build();
    expect_styles({{"default", {225, 225, 225}, {120, 120, 120}, {60, 60, 60}, {20, 20, 20}},
                   {"dark", {45, 45, 48}, {20, 20, 22}, {200, 200, 200}, {240, 240, 240}}});
}

TEST_F(MainWindowStyles, NordSurfaceBorderAndText)
{
    // The theme must be chosen before build, which is when the styles get their colours.
    current_theme = find_theme("nord");
    ASSERT_NE(current_theme, nullptr);
    build();
    const Rgb surface{0x3b, 0x42, 0x52}, text{0xec, 0xef, 0xf4};
    // In this order the theme's border colour is the alt_fill, and its text colour serves as both
    // border and text. The "dark" style keeps the greys it has without a theme.
    expect_styles({{"default", surface, theme_rgb(*current_theme, ThemeSlot::Border), text, text},
                   {"dark", {45, 45, 48}, {20, 20, 22}, {200, 200, 200}, {240, 240, 240}}});
}

} // namespace
