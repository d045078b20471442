#include "tests/app/program_fixture.h"
#include "tests/app/window_points.h"
#include "tests/harness/io_delays.h"
#include "tests/harness/png_decode.h"
#include "tests/harness/temp_dir.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

size_t count_of(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

std::string fd_target(int pid, int fd)
{
    char target[4096];
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// A kB figure of /proc/PID/status ("VmLck", "VmSize"); -1 when missing.
long status_kb(int pid, const std::string& name)
{
    std::istringstream status(read_file("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::stol(line.substr(name.size() + 1));
    return -1;
}

class ProcessFaults : public ProgramTest {
protected:
    TempDir dir;
};

TEST_F(ProcessFaults, ClosedStandardStreamsAreReopenedOnDevNull)
{
    ChildProcess p;
    Window w = start_command(p, {"/bin/sh", "-c", "exec \"$0\" <&- >&- 2>&-", FAULTWATCH_BINARY});
    ASSERT_NE(w, 0u);
    for (int fd = 0; fd <= 2; ++fd)
        EXPECT_EQ(fd_target(p.pid(), fd), "/dev/null") << "fd " << fd;
    // The report goes to /dev/null, not into the X connection: the program
    // still answers a click and a close.
    click(display, w, example_x, button_y);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(p.wait(0));
    close_and_expect_zero(p, w);
}

// The targets of the program's descriptors; /proc files, open only for the
// moment of a read, are left out, and so is one closed between the listing
// and its look-up (no target).
std::vector<std::string> lasting_descriptors(int pid)
{
    std::vector<std::string> targets;
    for (const std::string& fd : directory_entries("/proc/" + std::to_string(pid) + "/fd")) {
        const std::string target = fd_target(pid, std::stoi(fd));
        if (!target.empty() && target.rfind("/proc/", 0) != 0)
            targets.push_back(target);
    }
    std::sort(targets.begin(), targets.end());
    return targets;
}

size_t proc_descriptors(int pid)
{
    size_t n = 0;
    for (const std::string& fd : directory_entries("/proc/" + std::to_string(pid) + "/fd"))
        n += fd_target(pid, std::stoi(fd)).rfind("/proc/", 0) == 0;
    return n;
}

// Hours of watching and logging open no descriptor for good: each tick reads
// /proc/vmstat, each row /proc/meminfo, a hundred rows a second here.
TEST_F(ProcessFaults, WatchingAndLoggingKeepNoDescriptorOpen)
{
    const std::string log = dir.file("fds.csv");
    ChildProcess p;
    Window w = start(p, {"--logging", log, "--interval", "0.01"});
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(wait_until(20, [&] { return count_of(p.out(), "\n") >= 3; })) << "a header and two ticks";
    const std::vector<std::string> at_start = lasting_descriptors(p.pid());
    const size_t lines = count_of(p.out(), "\n");
    ASSERT_TRUE(wait_until(20, [&] { return count_of(p.out(), "\n") >= lines + 3; })) << "three more ticks";
    EXPECT_GE(count_of(read_file(log), ",sample,"), 100u);
    EXPECT_TRUE(wait_until(5, [&] { return proc_descriptors(p.pid()) == 0; })) << proc_descriptors(p.pid());
    EXPECT_EQ(lasting_descriptors(p.pid()), at_start);
    close_and_expect_zero(p, w);
}

// Started by a parent that leaves descriptors 3 to 1100 open: the X
// connection lands above 1023, and the program still waits on it, ticks,
// logs and ends on a close with status 0 and its shutdown row.
TEST_F(ProcessFaults, ConnectionAboveDescriptor1023IsWaitedOn)
{
    const std::string log = dir.file("many.csv");
    ChildProcess p;
    Window w = start_command(p, {"/bin/bash", "-c",
                                 "ulimit -n 4096 && for i in $(seq 3 1100); do eval \"exec $i</dev/null\"; done && "
                                 "exec \"$0\" --logging \"$1\"",
                                 FAULTWATCH_BINARY, log});
    ASSERT_NE(w, 0u) << p.err();
    ASSERT_TRUE(wait_until(20, [&] { return count_of(p.out(), "\n") >= 3; })) << "two ticks: " << p.err();
    int highest = 0;
    for (const std::string& fd : directory_entries("/proc/" + std::to_string(p.pid()) + "/fd"))
        highest = std::max(highest, std::stoi(fd));
    EXPECT_GT(highest, 1023);
    close_and_expect_zero(p, w);
    const std::string rows = read_file(log);
    EXPECT_EQ(count_of(rows, ",shutdown,,,\n"), 1u) << rows;
}

// The report on a full disk (/dev/full): one message on standard error, the
// window and later reports go on, and the status is 1 at the end, after a
// close or after a stop while logging (with its shutdown row).
TEST_F(ProcessFaults, ReportOnAFullDiskIsReportedOnceAndTheStatusIsOne)
{
    for (const bool by_stop : {false, true}) {
        SCOPED_TRACE(by_stop ? "SIGTERM while logging" : "window closed");
        const std::string log = dir.file(by_stop ? "stop.csv" : "close.csv");
        ChildProcess p;
        const std::string script = by_stop ? "exec \"$0\" --logging \"$1\" >/dev/full" : "exec \"$0\" >/dev/full";
        Window w = start_command(p, {"/bin/sh", "-c", script, FAULTWATCH_BINARY, log});
        ASSERT_NE(w, 0u);
        for (int i = 0; i < 3; ++i)
            click(display, w, example_x, button_y);
        ASSERT_TRUE(wait_until(20, [&] { return !p.err().empty(); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_FALSE(p.wait(0)) << "the program runs on";
        if (by_stop) {
            p.signal(SIGTERM);
        } else {
            send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                                static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
        }
        ASSERT_TRUE(p.wait(30));
        EXPECT_TRUE(p.exited());
        EXPECT_EQ(p.exit_code(), 1);
        EXPECT_EQ(p.err(), "error: cannot write standard output: No space left on device\n");
        if (by_stop) {
            EXPECT_EQ(count_of(read_file(log), ",shutdown,,,\n"), 1u);
        }
    }
}

// The worker held inside a call that does not return (a hung file system,
// preloaded: the open of /proc/meminfo for the first row never returns, or
// each write of the picture takes 5 s) holds neither a close nor a stop for
// more than about a second (asserted within 5 s). A shutdown row that cannot
// be written is a row lost: status 1; the picture cut short leaves no file.
TEST_F(ProcessFaults, AWorkerHeldByAHungFileSystemHoldsNeitherACloseNorAStop)
{
    const std::string header = "timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb\n";
    struct Case {
        const char* name;
        bool by_close;
        bool screenshot;
        int status;
    } cases[] = {
        {"close, the row's read hung", true, false, 1},
        {"SIGTERM, the row's read hung", false, false, 1},
        {"close, the picture's write hung", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir files;
        const std::string out = files.file(c.screenshot ? "shot.png" : "hung.csv");
        ChildProcess p;
        Window w = c.screenshot ? start(p, {"--screenshot", out, "--quiet"},
                                        with_io_delays({{"FW_SLOW_WRITE", "/.shot.png.:5000"}}))
                                : start(p, {"--logging", out}, with_io_delays({{"FW_HANG_OPEN", "/proc/meminfo"}}));
        ASSERT_NE(w, 0u);
        if (c.screenshot) {
            ASSERT_TRUE(wait_until(20, [&] { return !directory_entries(files.path()).empty(); }));
        } else {
            ASSERT_TRUE(wait_until(20, [&] { return read_file(out) == header; }));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        const auto asked = std::chrono::steady_clock::now();
        if (c.by_close) {
            send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                                static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
        } else {
            p.signal(SIGTERM);
        }
        const bool ended = p.wait(5);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        if (!ended)
            p.signal(SIGKILL);
        ASSERT_TRUE(ended) << "still running 5 s later";
        EXPECT_TRUE(p.exited());
        EXPECT_EQ(p.exit_code(), c.status) << p.err() << " after " << took << " s";
        if (c.screenshot) {
            EXPECT_EQ(directory_entries(files.path()), std::vector<std::string>{});
        } else {
            EXPECT_EQ(read_file(out), header) << "no row could be written";
        }
    }
}

TEST_F(ProcessFaults, HangupStopsLikeTerminateWithTheWorker)
{
    const std::string log = dir.file("hup.csv");
    ChildProcess p;
    start(p, {"--logging", log});
    ASSERT_TRUE(wait_until(20, [&] { return read_file(log).find(",sample,") != std::string::npos; }));
    p.signal(SIGHUP);
    ASSERT_TRUE(p.wait(20));
    EXPECT_TRUE(p.exited());
    EXPECT_EQ(p.exit_code(), 0);
    const std::string text = read_file(log);
    EXPECT_EQ(count_of(text, ",shutdown,,,\n"), 1u) << text;
    EXPECT_EQ(text.substr(text.size() - 13), ",shutdown,,,\n");

    ChildProcess plain;
    start(plain, {});
    plain.signal(SIGHUP);
    ASSERT_TRUE(plain.wait(20));
    EXPECT_TRUE(plain.signalled()) << "without the worker the default action stays";
    EXPECT_EQ(plain.term_signal(), SIGHUP);
}

TEST_F(ProcessFaults, ReaderOfTheReportGoingAwayStopsLikeTerminate)
{
    const std::string log = dir.file("pipe.csv");
    ChildProcess p;
    start_command(
        p, {"/bin/bash", "-c", "\"$0\" --logging \"$1\" | head -1; exit ${PIPESTATUS[0]}", FAULTWATCH_BINARY, log});
    ASSERT_TRUE(p.wait(30)) << "the first tick's line meets a closed pipe";
    EXPECT_TRUE(p.exited());
    EXPECT_EQ(p.exit_code(), 0) << p.err();
    EXPECT_EQ(p.out(), "   t(s)    pgfault/s   pgmajflt/s   scan_ksw/s   scan_dir/s  steal_ksw/s  steal_dir/s\n");
    const std::string text = read_file(log);
    EXPECT_EQ(count_of(text, ",shutdown,,,\n"), 1u) << text;
}

TEST_F(ProcessFaults, WindowDestroyedByAnotherClientEndsLikeAClose)
{
    const std::string log = dir.file("destroyed.csv");
    ChildProcess p;
    Window w = start(p, {"--logging", log});
    ASSERT_TRUE(wait_until(20, [&] { return read_file(log).find(",sample,") != std::string::npos; }));
    XDestroyWindow(display, w);
    XSync(display, False);
    ASSERT_TRUE(p.wait(20));
    EXPECT_TRUE(p.exited());
    EXPECT_EQ(p.exit_code(), 0) << p.err();
    EXPECT_EQ(p.err(), "");
    EXPECT_EQ(count_of(read_file(log), ",shutdown,,,\n"), 1u);
}

TEST_F(ProcessFaults, ScreenshotReplacesAPlantedSymlinkInsteadOfItsTarget)
{
    const std::string target = dir.file("precious");
    std::ofstream(target) << "keep me";
    const std::string shot = dir.file("shot.png");
    ASSERT_EQ(symlink(target.c_str(), shot.c_str()), 0);
    ChildProcess p;
    start(p, {"--screenshot", shot});
    ASSERT_TRUE(p.wait(30));
    EXPECT_EQ(p.exit_code(), 0) << p.err();
    EXPECT_EQ(read_file(target), "keep me");
    struct stat info {};
    ASSERT_EQ(lstat(shot.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the link itself was replaced";
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask) << "a new file's mode, not the temporary file's 0600";
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgb;
    EXPECT_TRUE(decode_png(shot, w, h, rgb));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(directory_entries(dir.path()).size(), 2u) << "no temporary file left";
}

TEST_F(ProcessFaults, FailedScreenshotWriteLeavesTheOldFileAndNoPartialOne)
{
    const std::string shot = dir.file("shot.png");
    std::ofstream(shot) << "old picture";
    ChildProcess p;
    // A 50 KB file size limit: the 2 MB PNG fails part way (EFBIG, the signal ignored).
    start_command(
        p, {"/bin/sh", "-c", "ulimit -f 100; trap '' XFSZ; exec \"$0\" --screenshot \"$1\"", FAULTWATCH_BINARY, shot});
    ASSERT_TRUE(p.wait(30));
    EXPECT_EQ(p.exit_code(), 1);
    EXPECT_EQ(p.err(), "error: cannot write screenshot " + shot + "\n");
    EXPECT_EQ(read_file(shot), "old picture");
    EXPECT_EQ(directory_entries(dir.path()), std::vector<std::string>{"shot.png"}) << "no temporary file left";
}

// A server short of memory cannot make a back buffer for a 16000x16000
// window: frames go straight to the window until the size changes again, and
// the program goes on, saying nothing about it.
TEST(ServerShortOfMemory, HugeWindowIsDrawnWithoutABackBuffer)
{
    Xvfb server;
    // About 230 MB to start with: room for the screen and small pixmaps, none
    // for the 1 GB buffer of the huge window.
    ASSERT_TRUE(server.start(1280, 800, 24, 600ul << 20));
    Display* d = XOpenDisplay(server.display_name().c_str());
    ASSERT_NE(d, nullptr);
    for (const char* theme : {"classic", "nord"}) {
        SCOPED_TRACE(theme);
        ChildProcess p;
        std::vector<std::string> args{FAULTWATCH_BINARY};
        if (std::string(theme) != "classic")
            args.insert(args.end(), {"--theme", theme});
        ASSERT_TRUE(p.start(args, {{"DISPLAY", server.display_name()}}));
        Window w = find_window_by_title(d, "faultwatch - benchkit", 20);
        ASSERT_NE(w, 0u);
        ASSERT_TRUE(wait_viewable(d, w, 20));
        XResizeWindow(d, w, 16000, 16000);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        size_t offset = p.out().size();
        click(d, w, example_x, button_y);
        ASSERT_TRUE(wait_until(20, [&] { return p.out().find("example: ok", offset) != std::string::npos; }))
            << "the program goes on: " << p.err();
        // Drawn on the window itself: the Show example data button's area is
        // not the background (the frame follows the report's line).
        EXPECT_TRUE(
            wait_until(10, [&] { return window_pixel(d, w, example_x, button_y) != window_pixel(d, w, 955, 675); }));
        XResizeWindow(d, w, 960, 680);
        XSync(d, False);
        offset = p.out().size();
        click(d, w, example_x, button_y);
        ASSERT_TRUE(wait_until(20, [&] { return p.out().find("example: ok", offset) != std::string::npos; }));
        send_client_message(d, w, XInternAtom(d, "WM_PROTOCOLS", False),
                            static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False)));
        ASSERT_TRUE(p.wait(20));
        EXPECT_EQ(p.exit_code(), 0);
        EXPECT_EQ(p.err(), "");
        EXPECT_EQ(p.out().find("error"), std::string::npos);
    }
    XCloseDisplay(d);
    server.stop();
}

} // namespace

// The program's pages are locked once its window is open where the limits
// leave room (here: privileged), and not otherwise (8 MiB, Debian's default,
// holds no room for a 10 MiB program and its stack; nor does 0);
// either way it runs on, allocates, and ends with status 0. A sanitizer's
// shadow is never locked.
TEST_F(ProcessFaults, OwnPagesLockedWhereTheLimitsAllow)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to run the program with and without CAP_IPC_LOCK";
    const std::string unprivileged = "exec setpriv --bounding-set -ipc_lock --inh-caps -ipc_lock ";
    struct Case {
        std::string shell;
        bool locked;
    } cases[] = {
        {"exec \"$0\"", true},
        {unprivileged + "sh -c 'ulimit -l 8192; exec \"$0\"' \"$0\"", false},
        {unprivileged + "sh -c 'ulimit -l 0; exec \"$0\"' \"$0\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shell);
        ChildProcess p;
        const Window w = start_command(p, {"/bin/sh", "-c", c.shell, FAULTWATCH_BINARY});
        ASSERT_NE(w, 0u) << p.err();
        const long mapped = status_kb(p.pid(), "VmSize");
        const long locked = status_kb(p.pid(), "VmLck");
        ASSERT_GT(mapped, 0);
        // The locked pages are what was mapped before the window's first
        // frame: most of what is mapped now.
        if (c.locked && mapped <= 256 * 1024)
            EXPECT_GT(locked, mapped / 2);
        else
            EXPECT_EQ(locked, 0);
        click(display, w, example_x, button_y);
        ASSERT_TRUE(wait_until(20, [&] { return p.out().find("example: ok") != std::string::npos; })) << p.err();
        close_and_expect_zero(p, w);
    }
}
