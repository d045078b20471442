// Timings of the costly steps: shaded box rasterisation, the PNG encoder and,
// on $DISPLAY, steady frames of the main window with the example data.
// Results go to standard error.
//   build/faultwatch_bench [theme]

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/frame_pass.h"
#include "app/main_window.h"
#include "app/main_window_layout.h"
#include "app/selftest.h"
#include "toolkit/frame/common_options.h"
#include "toolkit/frame/png_writer.h"
#include "toolkit/frame/theme.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/render/shaded_box_raster.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double mean_ms(int runs, F&& f)
{
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i)
        f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

void bench_raster()
{
    ShadedBoxSpec spec;
    spec.width = 920;
    spec.height = 190;
    spec.radius = 18;
    spec.border_width = 1;
    spec.shadow_offset_y = rounded_look.shadow_offset_y;
    spec.shadow_blur = rounded_look.shadow_blur;
    spec.shadow_alpha = rounded_look.shadow_strength;
    spec.top = Rgb{59, 66, 82};
    spec.bottom = Rgb{46, 52, 64};
    spec.border = Rgb{236, 239, 244};
    spec.background = Rgb{46, 52, 64};
    size_t bytes = 0;
    const double ms = mean_ms(20, [&] { bytes = render_shaded_box_argb(spec).pixels.size() * 4; });
    std::fprintf(stderr, "shaded box 920x190 rasterised: %.2f ms, %zu bytes\n", ms, bytes);
}

void bench_png()
{
    const std::vector<uint8_t> rgb(960 * 680 * 3, 0x5a);
    std::string error;
    const char* path = "/tmp/faultwatch_bench.png";
    const double ms = mean_ms(5, [&] { write_png_rgb(path, 960, 680, rgb, error); });
    std::fprintf(stderr, "PNG 960x680 written: %.2f ms%s%s\n", ms, error.empty() ? "" : ", ", error.c_str());
    std::remove(path);
}

// Opens the main window with the example data; false without a display.
bool open_window()
{
    AppWindow& app = app_window;
    app.display = XOpenDisplay(nullptr);
    if (!app.display)
        return false;
    app.screen = DefaultScreen(app.display);
    app.window = create_main_window(app.display, app.screen, common_options);
    show_main_window(app);
    app.gc = DefaultGC(app.display, app.screen);
    build_main_window();
    if (!std::freopen("/dev/null", "w", stdout)) // the report of the example data is not wanted here
        return false;
    show_example_data();
    XSync(app.display, False);
    return true;
}

void bench_frames(const char* look)
{
    if (!open_window()) {
        std::fprintf(stderr, "frames: no display\n");
        return;
    }
    render_all(); // fills the caches
    XSync(app_window.display, False);
    const double ms = mean_ms(200, [] {
        render_all();
        XSync(app_window.display, False);
    });
    std::fprintf(stderr, "steady frame (%s): %.2f ms\n", look, ms);
}

} // namespace

int main(int argc, char** argv)
{
    XInitThreads();
    const char* theme = argc > 1 ? argv[1] : nullptr;
    if (theme) {
        current_theme = find_theme(theme);
        if (!current_theme) {
            std::fprintf(stderr, "unknown theme %s\n", theme);
            return 2;
        }
    }
    apply_rounded_look(current_theme);
    bench_raster();
    bench_png();
    bench_frames(theme ? theme : "classic");
    return 0;
}
