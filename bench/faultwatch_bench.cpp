// What faultwatch costs, measured in one run on $DISPLAY (bench/run starts a
// private Xvfb and passes its pid, so the server's CPU is counted too):
//   - the floor: a full-window copy and a round trip, the least a repaint costs;
//   - a frame under pointer motion over the graph with the example data, in
//     the classic look and a theme, in each render mode, as a ratio to the floor;
//   - a tick with 10 and with 1,000,000 samples in the history, and the memory
//     a sample takes;
//   - a key in the rows field holding 10, 1,000 and 10,000 bytes;
//   - the program's own minor faults per second while it watches;
//   - the shaded box rasteriser and the PNG encoder.
// Results go to standard output; the report the program prints goes nowhere.
//   build/faultwatch_bench [--server-pid PID] [--theme NAME] [--faults-seconds S] [--ticks-only]

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_widgets.h"
#include "app/frame_pass.h"
#include "app/main_window.h"
#include "app/window_content.h"
#include "app/window_styles.h"
#include "app/monitor_state.h"
#include "app/sample_history.h"
#include "app/sampling.h"
#include "app/selftest.h"
#include "app/views.h"
#include "tests/harness/minor_faults.h"
#include "toolkit/frame/common_options.h"
#include "toolkit/frame/png_writer.h"
#include "toolkit/frame/theme_with_x.h"
#include "toolkit/render/frame_record.h"
#include "toolkit/render/back_buffer.h"
#include "toolkit/render/render_mode.h"
#include "toolkit/render/rounded_look.h"
#include "toolkit/render/shaded_box_raster.h"

namespace {

using Clock = std::chrono::steady_clock;

int server_pid = -1;
// The figures; standard output itself takes the program's report, unwanted here.
FILE* report = stdout;

template <typename F>
double mean_ms(int runs, F&& f)
{
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i)
        f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

// CPU seconds of every thread of a process, from schedstat.
double process_cpu_s(int pid)
{
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
            double ns = 0;
            if (e->d_name[0] != '.' && in >> ns)
                total += ns / 1e9;
        }
        closedir(dir);
    }
    return total;
}

// Client and server CPU, in microseconds per run of f.
struct Cost {
    double client_us = 0;
    double server_us = 0;
    double total() const { return client_us + server_us; }
};

template <typename F>
Cost cpu_per_run(int runs, F&& f)
{
    const int self = getpid();
    const double c0 = process_cpu_s(self);
    const double s0 = server_pid > 0 ? process_cpu_s(server_pid) : 0;
    for (int i = 0; i < runs; ++i)
        f();
    Cost cost;
    cost.client_us = (process_cpu_s(self) - c0) / runs * 1e6;
    cost.server_us = server_pid > 0 ? (process_cpu_s(server_pid) - s0) / runs * 1e6 : 0;
    return cost;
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
    std::fprintf(report, "shaded box 920x190 rasterised: %.2f ms, %zu bytes\n", ms, bytes);
}

void bench_png()
{
    const std::vector<uint8_t> rgb(960 * 680 * 3, 0x5a);
    std::string error;
    const char* path = "/tmp/faultwatch_bench.png";
    const double ms = mean_ms(5, [&] { write_png_rgb(path, 960, 680, rgb, error); });
    std::fprintf(report, "PNG 960x680 written: %.2f ms%s%s\n", ms, error.empty() ? "" : ", ", error.c_str());
    std::remove(path);
}

// As perf's floor: a full-window copy from a pixmap and a round trip.
Cost bench_floor(Display* display)
{
    const int s = DefaultScreen(display);
    Window w = XCreateSimpleWindow(display, RootWindow(display, s), 20, 20, 960, 680, 1, BlackPixel(display, s),
                                   WhitePixel(display, s));
    XSelectInput(display, w, ExposureMask);
    XMapWindow(display, w);
    XEvent e;
    do
        XNextEvent(display, &e);
    while (e.type != Expose);
    Pixmap p = XCreatePixmap(display, w, 960, 680, static_cast<unsigned>(DefaultDepth(display, s)));
    GC gc = DefaultGC(display, s);
    XCopyArea(display, w, p, gc, 0, 0, 960, 680, 0, 0);
    XSync(display, False);
    const Cost cost = cpu_per_run(2000, [&] {
        XCopyArea(display, p, w, gc, 0, 0, 960, 680, 0, 0);
        XSync(display, False);
    });
    XFreePixmap(display, p);
    XDestroyWindow(display, w);
    XSync(display, False);
    return cost;
}

// The main window as main makes it, its first frame drawn.
void open_main_window(Display* display)
{
    AppWindow& app = app_window;
    open_app_window(app, common_options, display);
    show_main_window(app);
    XEvent e;
    do
        XNextEvent(display, &e);
    while (e.type != Expose);
    build_main_window();
    handle_expose(display, app.window, 0, 0, 960, 680);
    forget_frame();
    render_all();
    XSync(display, False);
}

void use_theme(const char* theme)
{
    current_theme = theme ? find_theme(theme) : nullptr;
    // Applying no theme leaves the last one's look on.
    rounded_look = RoundedLook{};
    apply_rounded_look(current_theme);
}

// A frame per pointer position over the graph, each followed by a round trip.
Cost bench_motion_frames(Display* display)
{
    show_example_data();
    Graph& graph = *app_widgets.graph();
    int k = 0;
    const auto frame = [&] {
        graph.motion(100 + (k++ % 700), 200);
        render_all();
        XSync(display, False);
    };
    for (int i = 0; i < 50; ++i)
        frame();
    return cpu_per_run(1000, frame);
}

void bench_frames(Display* display, const char* theme, const Cost& floor)
{
    const char* const modes[] = {"immediate", "dirty", "retained"};
    for (const char* look : {static_cast<const char*>(nullptr), theme}) {
        use_theme(look);
        for (int m = 0; m < 3; ++m) {
            render_mode() = static_cast<RenderMode>(m);
            open_main_window(display);
            const Cost c = bench_motion_frames(display);
            std::fprintf(report,
                         "frame %-8s %-9s under motion, example data: %7.1f us (client %.1f, server %.1f) = %.2fx "
                         "the floor\n",
                         look ? look : "classic", modes[m], c.total(), c.client_us, c.server_us,
                         c.total() / floor.total());
            close_app_window(app_window);
        }
    }
    use_theme(nullptr);
}

long resident_kb()
{
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Ticks of a live watch whose history already holds samples, drawn each time.
Cost tick_cost(Display* display, size_t samples)
{
    render_mode() = RenderMode::Retained;
    open_main_window(display);
    clear_history();
    ReclaimRates rates;
    for (size_t i = 0; i < samples; ++i) {
        rates[1] = static_cast<double>(i % 50);
        rates[2] = static_cast<double>(i % 700);
        append_sample(sample_history, rates, static_cast<double>(i));
    }
    MonitorState& m = monitor_state;
    m.live = m.live_source = true;
    m.start_time = 0;
    m.last_tick = 0;
    uint64_t count = 1000;
    double t = 1;
    const auto tick = [&] {
        count += 997;
        apply_tick(0, ReclaimCounters{{count, count / 100, count / 10, 0, count / 11, 0}}, t);
        t += 1;
        XSync(display, False);
    };
    for (int i = 0; i < 20; ++i)
        tick();
    const Cost c = cpu_per_run(200, tick);
    close_app_window(app_window);
    return c;
}

// A tick of a watch that has run for a few minutes, in each look: what an
// idle machine costs per second besides reading /proc/vmstat.
void bench_live_ticks(Display* display, const char* theme)
{
    for (const char* look : {static_cast<const char*>(nullptr), theme}) {
        use_theme(look);
        const Cost c = tick_cost(display, 300);
        std::fprintf(report, "live tick %-8s (300 samples): %7.1f us (client %.1f, server %.1f)\n",
                     look ? look : "classic", c.total(), c.client_us, c.server_us);
    }
    use_theme(nullptr);
}

void bench_ticks(Display* display)
{
    const double small = tick_cost(display, 10).total();
    const long before = resident_kb();
    clear_history();
    ReclaimRates rates;
    for (int i = 0; i < 1000000; ++i)
        append_sample(sample_history, rates, i);
    const double per_sample = static_cast<double>(resident_kb() - before) * 1024.0 / 1000000.0;
    clear_history();
    const double large = tick_cost(display, 1000000).total();
    std::fprintf(report, "tick with 10 samples: %.1f us; with 1,000,000: %.1f us (%.2fx); %.0f bytes per sample\n",
                 small, large, large / small, per_sample);
}

// A key in the rows field, with the views and the frame it brings, while the
// field holds n bytes (BackSpace and a digit in turn keep the length).
Cost rows_field_key(Display* display, size_t n)
{
    TextEntry& entry = *app_widgets.rows_entry();
    entry.focused = true;
    entry.set_text(std::string(n, '1'));
    update_views();
    render_all();
    bool erase = true;
    return cpu_per_run(400, [&] {
        entry.key(erase ? XK_BackSpace : XK_1, erase ? "" : "1");
        erase = !erase;
        update_views();
        render_all();
        XSync(display, False);
    });
}

void bench_rows_field_keys(Display* display)
{
    render_mode() = RenderMode::Retained;
    open_main_window(display);
    double at_10 = 0;
    for (const size_t n : {size_t{10}, size_t{1000}, size_t{10000}}) {
        const Cost c = rows_field_key(display, n);
        at_10 = at_10 > 0 ? at_10 : c.total();
        std::fprintf(report,
                     "key in the rows field holding %5zu bytes: %7.1f us (client %.1f, server %.1f) = %.2fx 10 bytes\n",
                     n, c.total(), c.client_us, c.server_us, c.total() / at_10);
    }
    close_app_window(app_window);
}

// The program itself watching for the given seconds, after a warm-up.
void bench_faults(const std::string& binary, const char* theme, int seconds)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout))
            _exit(127);
        if (theme)
            execl(binary.c_str(), binary.c_str(), "--theme", theme, nullptr);
        else
            execl(binary.c_str(), binary.c_str(), nullptr);
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long before = minor_faults(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long faults = minor_faults(pid) - before;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::fprintf(report, "own minor faults while watching (%s): %ld in %d s = %.2f/s\n", theme ? theme : "classic",
                 faults, seconds, static_cast<double>(faults) / seconds);
}

std::string program_beside(const char* self)
{
    std::string path = self;
    const std::string::size_type slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/faultwatch";
}

} // namespace

int main(int argc, char** argv)
{
    XInitThreads();
    const char* theme = "nord";
    int fault_seconds = 20;
    bool ticks_only = false;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--ticks-only") == 0)
            ticks_only = true;
        else if (valued && std::strcmp(argv[i], "--server-pid") == 0)
            server_pid = std::atoi(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--theme") == 0)
            theme = argv[++i];
        else if (valued && std::strcmp(argv[i], "--faults-seconds") == 0)
            fault_seconds = std::atoi(argv[++i]);
    }
    if (!find_theme(theme)) {
        std::fprintf(stderr, "unknown theme %s\n", theme);
        return 2;
    }
    if (!ticks_only) {
        bench_raster();
        bench_png();
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(report, "frames, ticks and faults: no display\n");
        return 0;
    }
    if (server_pid <= 0)
        std::fprintf(report, "(no --server-pid: the X server's CPU is not counted)\n");

    const int figures = dup(1);
    report = figures >= 0 ? fdopen(figures, "w") : nullptr;
    if (!report || !std::freopen("/dev/null", "w", stdout))
        return 1;
    setvbuf(report, nullptr, _IOLBF, 0);
    const Cost floor = bench_floor(display);
    std::fprintf(report, "floor (full-window copy + round trip): %.1f us (client %.1f, server %.1f)\n", floor.total(),
                 floor.client_us, floor.server_us);
    bench_live_ticks(display, theme);
    if (ticks_only)
        return 0;
    bench_frames(display, theme, floor);
    bench_ticks(display);
    bench_rows_field_keys(display);
    bench_faults(program_beside(argv[0]), nullptr, fault_seconds);
    bench_faults(program_beside(argv[0]), theme, fault_seconds);
    return 0;
}
