#include "tests/app/expected_output.h"
#include "tests/app/program_fixture.h"
#include "tests/app/window_points.h"
#include "tests/harness/io_delays.h"
#include "tests/harness/png_decode.h"
#include "tests/harness/temp_dir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

// nord's Background: the window's background and its margins.
constexpr uint8_t nord_background[3] = {0x2e, 0x34, 0x40};

bool is_background(const std::vector<uint8_t>& rgb, int width, int x, int y)
{
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
    return p[0] == nord_background[0] && p[1] == nord_background[1] && p[2] == nord_background[2];
}

int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

class ScreenshotFaults : public ProgramTest {
protected:
    // The window may already be gone with the program that ended after its
    // screenshot: that error is no failure here.
    void close_window(Window w)
    {
        XSync(display, False);
        XSetErrorHandler(ignore_x_error);
        send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
        XSync(display, False);
        install_failing_x_error_handler();
    }

    TempDir dir;
};

TEST_F(ScreenshotFaults, FifoWithoutReaderFailsAtOnce)
{
    const std::string fifo = dir.file("shot.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ChildProcess p;
    start(p, {"--screenshot", fifo});
    ASSERT_TRUE(p.wait(20)) << "blocked in open";
    EXPECT_EQ(p.exit_code(), 1);
    EXPECT_EQ(p.err(), "error: cannot write screenshot " + fifo + "\n");
}

// A reader that opens the FIFO and stops reading: the write waits, with the
// display free (the window still answers), until a stop or a close.
TEST_F(ScreenshotFaults, StalledReaderHoldsNeitherTheWindowNorAStop)
{
    struct Case {
        const char* name;
        bool by_signal;
        int status;
        bool error;
    };
    const Case cases[] = {{"SIGTERM", true, 1, true}, {"window closed", false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fifo = dir.file("stalled.fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        ChildProcess p;
        Window w = start(p, {"--screenshot", fifo});
        ASSERT_TRUE(wait_until(20, [&] {
            int n = 0;
            return ioctl(reader, FIONREAD, &n) == 0 && n >= 65536;
        })) << "the pipe fills";
        const size_t offset = p.out().size();
        click(display, w, example_x, button_y);
        EXPECT_EQ(output_after(p, offset, "example: ok"), example_output()) << "the window answers";
        const auto stopped = std::chrono::steady_clock::now();
        if (c.by_signal)
            p.signal(SIGTERM);
        else
            close_window(w);
        ASSERT_TRUE(p.wait(20)) << "the stop did not end the program";
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count(), 5.0);
        EXPECT_EQ(p.exit_code(), c.status);
        EXPECT_EQ(p.err(), c.error ? "error: cannot write screenshot " + fifo + "\n" : "");
        close(reader);
        unlink(fifo.c_str());
    }
}

// A stop or a close while the picture is being written, caught by the
// temporary file appearing: the whole picture or none, and never the
// temporary file left beside it. A large screen makes the write long enough.
TEST(ScreenshotWrite, StopDuringTheWriteLeavesNoTemporaryFile)
{
    Xvfb server;
    ASSERT_TRUE(server.start(4000, 3000, 24));
    Display* d = XOpenDisplay(server.display_name().c_str());
    ASSERT_NE(d, nullptr);
    for (const bool by_signal : {true, false, true, false}) {
        SCOPED_TRACE(by_signal ? "SIGTERM" : "close");
        TempDir dir;
        const std::string shot = dir.file("shot.png");
        ChildProcess p;
        ASSERT_TRUE(p.start({FAULTWATCH_BINARY, "--screenshot", shot, "--geometry", "3900x2900", "--quiet"},
                            {{"DISPLAY", server.display_name()}}));
        Window w = find_window_by_title(d, "faultwatch - benchkit", 20);
        ASSERT_NE(w, 0u);
        const auto writing = [&] {
            for (const std::string& name : directory_entries(dir.path()))
                if (name.rfind(".shot.png.", 0) == 0)
                    return true;
            return false;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!writing() && !p.wait(0) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (by_signal) {
            p.signal(SIGTERM);
        } else {
            XSetErrorHandler(ignore_x_error);
            send_client_message(d, w, XInternAtom(d, "WM_PROTOCOLS", False),
                                static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False)));
            XSync(d, False);
            install_failing_x_error_handler();
        }
        ASSERT_TRUE(p.wait(30));
        EXPECT_EQ(p.exit_code(), 0) << p.err();
        const std::vector<std::string> left = directory_entries(dir.path());
        EXPECT_LE(left.size(), 1u);
        for (const std::string& name : left) {
            EXPECT_EQ(name, "shot.png") << "the temporary file was left";
            int width = 0;
            int height = 0;
            std::vector<uint8_t> rgb;
            EXPECT_TRUE(decode_png(shot, width, height, rgb)) << "a whole picture";
        }
    }
    XCloseDisplay(d);
    server.stop();
}

// A stop while the picture's write takes longer than the worker is given to
// end the process (a slow or network file system, each write delayed 3 s):
// the program ends without the worker, and what it leaves is no file at all,
// neither the picture nor its temporary file.
TEST_F(ScreenshotFaults, StopDuringAWriteLongerThanTheGraceLeavesNoTemporaryFile)
{
    const std::string shot = dir.file("shot.png");
    ChildProcess p;
    ASSERT_NE(start(p, {"--screenshot", shot, "--quiet"}, with_io_delays({{"FW_SLOW_WRITE", "/.shot.png.:3000"}})), 0u);
    ASSERT_TRUE(wait_until(20, [&] { return !directory_entries(dir.path()).empty(); })) << p.err();
    p.signal(SIGTERM);
    ASSERT_TRUE(p.wait(20));
    EXPECT_TRUE(p.exited());
    EXPECT_EQ(p.exit_code(), 0) << p.err();
    EXPECT_EQ(directory_entries(dir.path()), std::vector<std::string>{}) << "the temporary file was left";
}

// A screenshot path that is a link: written through in place when the link
// leads to a device or an open pipe (as /dev/stdout and /dev/fd/N do), the
// link and what it leads to left as they were; replaced, never followed, when
// it leads to a regular file or to nothing.
TEST_F(ScreenshotFaults, LinkToAPipeOrDeviceIsWrittenThroughAndLinkToAFileReplaced)
{
    const std::string target = dir.file("target.png");
    struct Case {
        const char* name;
        std::string leads_to;
        int status;
        bool written_through; // the link stays; otherwise it becomes the picture
    } cases[] = {
        {"an open pipe (fd 3, as /dev/fd/3)", "/proc/self/fd/3", 0, true},
        {"/dev/null", "/dev/null", 0, true},
        {"/dev/full", "/dev/full", 1, true},
        {"a regular file", target, 0, false},
        {"nothing", dir.file("missing.png"), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = dir.file("link.png");
        const std::string piped = dir.file("piped.png");
        unlink(link.c_str());
        ASSERT_EQ(symlink(c.leads_to.c_str(), link.c_str()), 0);
        std::ofstream(target) << "keep";
        ChildProcess p;
        const std::string status = dir.file("status");
        // fd 3 is the pipe into cat; faultwatch's status goes to a file.
        ASSERT_TRUE(p.start({"/bin/sh", "-c",
                             "{ \"$0\" --screenshot \"$1\" 3>&1 >/dev/null; echo $? >&4; } 4>\"$3\" | cat > \"$2\"",
                             FAULTWATCH_BINARY, link, piped, status}));
        ASSERT_TRUE(p.wait(30));
        EXPECT_EQ(read_file(status), std::to_string(c.status) + "\n");
        const std::string outcome = c.status == 0 ? "screenshot written to " : "error: cannot write screenshot ";
        EXPECT_EQ(p.err(), outcome + link + "\n");
        char leads_to[4096] = {};
        const bool still_link = readlink(link.c_str(), leads_to, sizeof leads_to - 1) > 0;
        EXPECT_EQ(still_link, c.written_through);
        if (c.written_through) {
            EXPECT_EQ(std::string(leads_to), c.leads_to);
        }
        EXPECT_EQ(read_file(target), "keep") << "a link's target is never written";
        for (const char* device : {"/dev/null", "/dev/full"}) {
            struct stat info {};
            EXPECT_TRUE(stat(device, &info) == 0 && S_ISCHR(info.st_mode)) << device;
        }
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgb;
        const std::string picture = c.written_through ? piped : link;
        EXPECT_EQ(decode_png(picture, width, height, rgb), c.leads_to == "/proc/self/fd/3" || !c.written_through);
        unlink(piped.c_str());
    }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// A 7680x4320 picture (99.5 MB of RGB) under an address-space limit: read in
// bands and encoded with one copy of the file beside the pixels, it fits in
// 400 MB; below that the failed allocation is a failed screenshot, status 1,
// with the log's shutdown row and no file left, never an exception.
TEST_F(ScreenshotFaults, OutOfMemoryIsAFailedScreenshot)
{
    if (sanitized)
        GTEST_SKIP() << "a sanitizer's shadow memory does not fit an address-space limit";
    struct Case {
        int limit_mb;
        int status;
    } cases[] = {{400, 0}, {250, 1}, {150, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit_mb) + " MB");
        TempDir here;
        const std::string shot = here.file("shot.png");
        const std::string log = here.file("log.csv");
        ChildProcess p;
        ASSERT_TRUE(p.start({"/bin/sh", "-c",
                             "ulimit -v " + std::to_string(c.limit_mb * 1000) +
                                 " && exec \"$0\" --geometry 7680x4320 --screenshot \"$1\" --logging \"$2\"",
                             FAULTWATCH_BINARY, shot, log}));
        ASSERT_TRUE(p.wait(60));
        ASSERT_TRUE(p.exited()) << "ended by signal " << p.term_signal() << ": " << p.err();
        EXPECT_EQ(p.exit_code(), c.status);
        const std::string outcome = c.status == 0 ? "screenshot written to " : "error: cannot write screenshot ";
        EXPECT_EQ(p.err(), outcome + shot + "\n");
        const std::string rows = read_file(log);
        EXPECT_EQ(rows.substr(rows.size() - std::min<size_t>(rows.size(), 13)), ",shutdown,,,\n");
        std::vector<std::string> left = directory_entries(here.path());
        std::sort(left.begin(), left.end());
        const std::vector<std::string> kept =
            c.status == 0 ? std::vector<std::string>{"log.csv", "shot.png"} : std::vector<std::string>{"log.csv"};
        EXPECT_EQ(left, kept) << "no temporary file";
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgb;
        EXPECT_EQ(decode_png(shot, width, height, rgb), c.status == 0);
        if (c.status == 0) {
            EXPECT_EQ(width, 7680);
            EXPECT_EQ(height, 4320);
        }
    }
}

// The picture in every mode is the window's own frame, whatever covers it or
// wherever it is: covered by another window, unmapped, or half off the
// screen, the capture of the example data equals the uncovered one pixel for
// pixel. Immediate mode keeps no copy of the window, so it draws a frame for
// the capture.
TEST_F(ScreenshotFaults, PictureIsTheWindowsOwnWhateverCoversIt)
{
    enum class Place { Uncovered, Covered, Unmapped, HalfOff };
    for (const char* mode : {"immediate", "dirty", "retained"}) {
        SCOPED_TRACE(mode);
        std::vector<uint8_t> uncovered;
        for (Place place : {Place::Uncovered, Place::Covered, Place::Unmapped, Place::HalfOff}) {
            SCOPED_TRACE(static_cast<int>(place));
            const std::string shot = dir.file("shot.png");
            ChildProcess p;
            const Window w = start(p, {"--screenshot", shot, "--render-mode", mode});
            ASSERT_NE(w, 0u);
            click(display, w, example_x, button_y);
            ASSERT_TRUE(wait_until(10, [&] { return p.out().find("example: ok") != std::string::npos; }));
            Window cover = 0;
            if (place == Place::Covered) {
                XSetWindowAttributes attrs{};
                attrs.override_redirect = True;
                attrs.background_pixel = 0x00FF00;
                cover = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1000, 360, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
                XMapRaised(display, cover);
            }
            if (place == Place::Unmapped)
                XUnmapWindow(display, w);
            if (place == Place::HalfOff)
                XMoveWindow(display, w, 1920 - 480, 1080 - 340);
            XSync(display, False);
            ASSERT_TRUE(p.wait(30));
            if (cover)
                XDestroyWindow(display, cover);
            EXPECT_TRUE(p.exited()) << "ended by signal " << p.term_signal();
            EXPECT_EQ(p.exit_code(), 0) << p.err();
            EXPECT_EQ(p.err(), "screenshot written to " + shot + "\n");
            int width = 0;
            int height = 0;
            std::vector<uint8_t> rgb;
            ASSERT_TRUE(decode_png(shot, width, height, rgb));
            EXPECT_EQ(width, 960);
            EXPECT_EQ(height, 680);
            if (place == Place::Uncovered) {
                uncovered = rgb;
            } else {
                size_t differ = 0;
                for (size_t i = 0; i + 2 < rgb.size() && rgb.size() == uncovered.size(); i += 3)
                    differ +=
                        rgb[i] != uncovered[i] || rgb[i + 1] != uncovered[i + 1] || rgb[i + 2] != uncovered[i + 2];
                EXPECT_EQ(rgb.size(), uncovered.size());
                EXPECT_EQ(differ, 0u) << "pixels unlike the uncovered picture";
            }
            unlink(shot.c_str());
        }
    }
}

// X refuses GetImage of a window not wholly on the screen; the buffered modes
// read the back buffer, which holds the whole frame, and Immediate mode a
// frame drawn for the capture.
TEST_F(ScreenshotFaults, WindowNotWhollyOnTheScreenIsTakenFromTheBackBuffer)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool move_half_off;
        int width;
        int height;
    };
    const Case cases[] = {
        {"larger than the screen, retained", {"--geometry", "2400x1300"}, false, 2400, 1300},
        {"larger than the screen, dirty", {"--geometry", "2400x1300", "--render-mode", "dirty"}, false, 2400, 1300},
        {"moved half off the screen", {}, true, 960, 680},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shot = dir.file("shot.png");
        std::vector<std::string> args{"--screenshot", shot, "--theme", "nord"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ChildProcess p;
        Window w = start(p, args);
        if (c.move_half_off) {
            XMoveWindow(display, w, 1920 - 480, 1080 - 340);
            XSync(display, False);
        }
        ASSERT_TRUE(p.wait(30));
        EXPECT_EQ(p.exit_code(), 0);
        EXPECT_EQ(p.err(), "screenshot written to " + shot + "\n");
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(decode_png(shot, width, height, rgb));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_TRUE(is_background(rgb, width, width - 1, height - 1)) << "the far corner is the window's margin";
        // The buttons, in the part of a 960x680 frame that was off the screen.
        int drawn = 0;
        for (int y = 540; y < 590; ++y)
            for (int x = 500; x < 940; ++x)
                drawn += !is_background(rgb, width, x, y);
        EXPECT_GT(drawn, 2000);
        unlink(shot.c_str());
    }

    // Immediate mode keeps no copy, and draws a frame for the capture.
    ChildProcess immediate;
    const std::string shot = dir.file("i.png");
    start(immediate, {"--screenshot", shot, "--geometry", "2400x1300", "--render-mode", "immediate"});
    ASSERT_TRUE(immediate.wait(30));
    EXPECT_EQ(immediate.exit_code(), 0);
    EXPECT_EQ(immediate.err(), "screenshot written to " + shot + "\n");
}

// A stop while the X server does not answer, with a capture due: the worker
// is held inside Xlib, and the program still ends within about half a second
// of SIGTERM (asserted within 3 s), with the shutdown row, status 0, and no
// picture or temporary file. Without the wake pipe (no descriptor left for it)
// a stop does not wait for the log's interval.
TEST(ScreenshotStops, StopEndsTheProgramWhateverTheServerDoes)
{
    enum class Hold { Stopped, Grabbed, NoWakePipe };
    struct Case {
        const char* name;
        Hold hold;
        std::string prefix;
    } cases[] = {
        {"server stopped", Hold::Stopped, "exec "},
        {"server grabbed by another client", Hold::Grabbed, "exec "},
        // Descriptors 0 to 2, the display and the log: none left for the pipe.
        {"no descriptor for the wake pipe", Hold::NoWakePipe,
         "exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n 5; exec "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sanitizer's runtime needs descriptors of its own.
        if (sanitized && c.hold == Hold::NoWakePipe)
            continue;
        Xvfb server;
        ASSERT_TRUE(server.start(1280, 800));
        TempDir dir;
        const std::string shot = dir.file("shot.png");
        const std::string log = dir.file("log.csv");
        std::string command = c.prefix + "\"$0\" --logging \"$1\" --interval 20";
        if (c.hold != Hold::NoWakePipe)
            command += " --screenshot \"$2\"";
        ChildProcess p;
        ASSERT_TRUE(
            p.start({"/bin/sh", "-c", command, FAULTWATCH_BINARY, log, shot}, {{"DISPLAY", server.display_name()}}));
        ASSERT_TRUE(wait_until(20, [&] { return read_file(log).find(",sample,") != std::string::npos; })) << p.err();
        Display* grabber = nullptr;
        if (c.hold == Hold::Stopped)
            kill(server.pid(), SIGSTOP);
        if (c.hold == Hold::Grabbed) {
            grabber = XOpenDisplay(server.display_name().c_str());
            ASSERT_NE(grabber, nullptr);
            XGrabServer(grabber);
            XSync(grabber, False);
        }
        // Past the capture's 2 s: the worker waits on the server.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        p.signal(SIGTERM);
        const bool ended = p.wait(3);
        if (c.hold == Hold::Stopped)
            kill(server.pid(), SIGCONT);
        if (grabber)
            XCloseDisplay(grabber);
        ASSERT_TRUE(ended || p.wait(30));
        EXPECT_TRUE(ended) << "held by the server after SIGTERM";
        EXPECT_TRUE(p.exited());
        EXPECT_EQ(p.exit_code(), 0) << p.err();
        EXPECT_EQ(p.err(), c.hold == Hold::NoWakePipe ? "" : "screenshot not written: stopped\n");
        const std::string rows = read_file(log);
        EXPECT_EQ(rows.substr(rows.size() - std::min<size_t>(rows.size(), 13)), ",shutdown,,,\n");
        EXPECT_EQ(directory_entries(dir.path()), std::vector<std::string>{"log.csv"});
    }
}

// A stop before the picture is taken (during the 2 s the window settles)
// says so, unless --quiet, as a written picture does; the status stays 0.
TEST_F(ScreenshotFaults, StopBeforeThePictureSaysItWasNotWritten)
{
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "--quiet" : "plain");
        const std::string shot = dir.file("settling.png");
        std::vector<std::string> args{"--screenshot", shot};
        if (quiet)
            args.push_back("--quiet");
        ChildProcess p;
        ASSERT_NE(start(p, args), 0u);
        p.signal(SIGTERM);
        ASSERT_TRUE(p.wait(20));
        EXPECT_TRUE(p.exited());
        EXPECT_EQ(p.exit_code(), 0);
        EXPECT_EQ(p.err(), quiet ? "" : "screenshot not written: stopped\n");
        EXPECT_EQ(directory_entries(dir.path()), std::vector<std::string>{});
    }
}

// The example data's picture, taken on a private server of this depth.
std::vector<uint8_t> example_picture(int depth, const char* theme)
{
    Xvfb server;
    EXPECT_TRUE(server.start(1280, 800, depth));
    Display* d = XOpenDisplay(server.display_name().c_str());
    EXPECT_NE(d, nullptr);
    if (!d)
        return {};
    TempDir dir;
    const std::string shot = dir.file("shot.png");
    std::vector<std::string> args{FAULTWATCH_BINARY, "--screenshot", shot};
    if (theme)
        args.insert(args.end(), {"--theme", theme});
    ChildProcess p;
    EXPECT_TRUE(p.start(args, {{"DISPLAY", server.display_name()}}));
    const Window w = find_window_by_title(d, "faultwatch - benchkit", 20);
    EXPECT_TRUE(w && wait_viewable(d, w, 20));
    click(d, w, example_x, button_y);
    EXPECT_TRUE(p.wait(30));
    EXPECT_EQ(p.exit_code(), 0) << p.err();
    EXPECT_NE(p.out().find("example: ok"), std::string::npos) << "the example data before the picture";
    XCloseDisplay(d);
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    EXPECT_TRUE(decode_png(shot, width, height, rgb));
    return rgb;
}

// A 30-bit display has 10-bit channels: the shaded boxes blend through the
// visual's masks and show the same look as on a 24-bit display, every channel
// within 3 of it (the 8-to-10-bit rounding), in each look.
TEST(ScreenshotDepths, ThirtyBitDisplayShowsTheTwentyFourBitLook)
{
    for (const char* theme : {static_cast<const char*>(nullptr), "nord", "github-light"}) {
        SCOPED_TRACE(theme ? theme : "classic");
        const std::vector<uint8_t> deep = example_picture(30, theme);
        const std::vector<uint8_t> usual = example_picture(24, theme);
        ASSERT_EQ(deep.size(), usual.size());
        ASSERT_FALSE(deep.empty());
        size_t off = 0;
        int worst = 0;
        for (size_t i = 0; i < deep.size(); ++i) {
            const int diff = std::abs(static_cast<int>(deep[i]) - static_cast<int>(usual[i]));
            worst = std::max(worst, diff);
            off += diff > 3;
        }
        EXPECT_EQ(off, 0u) << "channels off by more than 3; the worst by " << worst;
    }
}

// On a screen of another depth the picture shows what the server's colormap
// says of the window's pixels: github-dark's background is the colour the
// server gives (13, 17, 23).
TEST(ScreenshotDepths, BackgroundIsWhatTheColormapSays)
{
    for (int depth : {8, 16}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        Xvfb server;
        ASSERT_TRUE(server.start(1280, 800, depth));
        TempDir dir;
        const std::string shot = dir.file("shot.png");
        ChildProcess p;
        ASSERT_TRUE(p.start({FAULTWATCH_BINARY, "--screenshot", shot, "--theme", "github-dark"},
                            {{"DISPLAY", server.display_name()}}));
        ASSERT_TRUE(p.wait(30));
        EXPECT_EQ(p.exit_code(), 0) << p.err();
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(decode_png(shot, width, height, rgb));
        Display* d = XOpenDisplay(server.display_name().c_str());
        ASSERT_NE(d, nullptr);
        XColor background{};
        background.red = 13 * 257;
        background.green = 17 * 257;
        background.blue = 23 * 257;
        ASSERT_TRUE(XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &background));
        XQueryColor(d, DefaultColormap(d, DefaultScreen(d)), &background);
        XCloseDisplay(d);
        server.stop();
        EXPECT_EQ(std::vector<int>(rgb.begin(), rgb.begin() + 3),
                  (std::vector<int>{background.red >> 8, background.green >> 8, background.blue >> 8}));
    }
}

} // namespace
