#include "tests/app/expected_output.h"
#include "tests/app/monitor_fixture.h"
#include "tests/app/program_fixture.h"
#include "tests/app/window_points.h"
#include "tests/harness/temp_dir.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/main_window.h"
#include "app/window_content.h"
#include "app/window_styles.h"

namespace {

// The program in a private mount namespace where the given file stands in for
// /proc/vmstat (or another /proc file).
class VmstatNamespace : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Tries the same unshare call that start_with needs. A skip in SetUp keeps the test body
        // from running, but TearDown still runs.
        if (std::system("unshare --mount --propagation private true 2>/dev/null") != 0)
            GTEST_SKIP() << "no private mount namespace here (needs root)";
    }

    Window start_with_vmstat(ChildProcess& p, const std::string& file) { return start_with(p, file, "/proc/vmstat"); }

    // The shell takes file as $0 and target as $1; shift drops the target, so "$@" begins with the
    // program, followed by args. Both unshare and the shell's exec replace the process without
    // forking, so p is the program itself: signals reach it, and its exit code is the one p
    // reports. If the mount fails, the program is not started.
    Window start_with(ChildProcess& p, const std::string& file, const std::string& target,
                      const std::vector<std::string>& args = {})
    {
        std::vector<std::string> command{"/usr/bin/unshare",
                                         "--mount",
                                         "--propagation",
                                         "private",
                                         "sh",
                                         "-c",
                                         "mount --bind \"$0\" \"$1\" && shift && exec \"$@\"",
                                         file,
                                         target,
                                         FAULTWATCH_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        return start_command(p, command);
    }

    // True when the program's label shows text: the same label drawn here, into a
    // white pixmap with the program's own styles, has the same pixels.
    bool label_shows(Window program, Label* (AppWidgets::*which)() const, const std::string& text)
    {
        // Built on the first call and used again for the rest of the test. Pointing app_window at
        // the pixmap makes the program's own build_main_window and draw code work on it instead of
        // a window. The pixmap has the screen's default depth, so its pixel values can be compared
        // with the window's.
        if (!reference) {
            reference = XCreatePixmap(display, DefaultRootWindow(display), 960, 680,
                                      static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))));
            app_window.display = display;
            app_window.window = reference;
            app_window.screen = DefaultScreen(display);
            app_window.gc = DefaultGC(display, app_window.screen);
            build_main_window();
        }
        Label* label = (app_widgets.*which)();
        GC gc = DefaultGC(display, DefaultScreen(display));
        // Wipes what an earlier call drew, since the pixmap is shared by the calls of a test and
        // old text would spoil the comparison.
        XSetForeground(display, gc, WhitePixel(display, DefaultScreen(display)));
        XFillRectangle(display, reference, gc, 0, 0, 960, 680);
        set_label_text(label, text);
        label->draw();
        // Only the label's own rectangle is compared, so the other widgets need not match. The
        // program may still be about to redraw, hence the wait of up to 10 seconds.
        const int x = label->x1, y = label->y1, w = label->x2 - label->x1, h = label->y2 - label->y1;
        return wait_until(10, [&] { return region(program, x, y, w, h) == region(reference, x, y, w, h); });
    }

    // Also runs after tests that never called label_shows and after a skip, so the cleanup has to
    // work with nothing built. Resetting app_window keeps the next test in this process from
    // finding this test's display and pixmap.
    void TearDown() override
    {
        delete_app_widgets();
        destroy_styles(ui_context);
        app_window = AppWindow{};
        ProgramTest::TearDown();
    }

    // Zero until label_shows has built the widgets; it serves as the flag for that.
    Pixmap reference = 0;
};

TEST_F(VmstatNamespace, WithoutVmstatTheExampleDataAndSelftestStillWork)
{
    TempDir dir;
    // The file has to exist to be mounted, but it holds no counter, and the program treats that
    // like a missing /proc/vmstat.
    const std::string empty = dir.file("vmstat");
    std::ofstream(empty).close();
    ChildProcess p;
    Window w = start_with_vmstat(p, empty);
    ASSERT_NE(w, 0u);
    const std::string notice = "faultwatch: /proc/vmstat is not available on this system; no reclaim data\n";
    ASSERT_TRUE(wait_until(20, [&] { return p.out().size() >= notice.size(); }));
    // Leaves time for an unwanted tick to show up; the comparison after it is with the whole
    // output so far.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(p.out(), notice) << "one line, and no ticks";
    EXPECT_TRUE(label_shows(w, &AppWidgets::status, "/proc/vmstat not available"));
    EXPECT_TRUE(label_shows(w, &AppWidgets::cumulative, "cumulative: (no data yet)"));
    EXPECT_TRUE(label_shows(w, &AppWidgets::footer, "(no samples yet)"));

    // Marks the end of the output before the click, so that only what the button causes is
    // compared.
    size_t offset = p.out().size();
    click(display, w, example_x, button_y);
    EXPECT_EQ(output_after(p, offset, "example: ok"), example_output());
    EXPECT_TRUE(label_shows(w, &AppWidgets::footer, "mock: 8 samples; mean major 13.5/s; mean scan 318.8/s"));

    offset = p.out().size();
    click(display, w, selftest_x, button_y);
    EXPECT_EQ(output_after(p, offset, "SELFTEST OK\n"),
              "faultwatch --selftest\n/proc/vmstat unreadable; using mock counters\n"
              "mock 1.0s interval rates: pgfault 3000/s pgmajfault 12/s scan 500/s steal 480/s\nSELFTEST OK\n");
    EXPECT_TRUE(label_shows(w, &AppWidgets::status, "selftest: PASS"));
    close_and_expect_zero(p, w);
}

TEST_F(VmstatNamespace, VmstatThatGoesAwayStopsTheWatch)
{
    TempDir dir;
    const std::string copy = dir.file("vmstat");
    // Starts from real counters so that the watch gets going; the copy itself does not change
    // until the test empties it.
    std::ofstream(copy) << read_file("/proc/vmstat");
    ChildProcess p;
    Window w = start_with_vmstat(p, copy);
    ASSERT_NE(w, 0u);
    // More than the header means that a tick has begun to print, so the loss comes in a running
    // watch.
    ASSERT_TRUE(wait_until(20, [&] { return p.out().size() > header_line.size(); }));
    EXPECT_EQ(p.out().substr(0, header_line.size()), header_line);
    // Truncates in place. The bind mount follows the inode, so removing or replacing the file by
    // name would leave the program reading the old contents.
    std::ofstream(copy, std::ios::trunc).close();
    const std::string lost = "faultwatch: lost /proc/vmstat; stopping\n";
    ASSERT_TRUE(wait_until(20, [&] { return p.out().find(lost) != std::string::npos; }));
    const std::string out = p.out();
    EXPECT_EQ(out.substr(out.size() - lost.size()), lost);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(p.out(), out) << "no ticks after the loss";
    EXPECT_TRUE(label_shows(w, &AppWidgets::status, "/proc/vmstat went away"));
    close_and_expect_zero(p, w);
}

// /dev/zero never ends: the reader stops at its bound, finds no counter, and
// the window is drawn and closed as without /proc/vmstat.
TEST_F(VmstatNamespace, EndlessVmstatIsReadUpToItsBound)
{
    ChildProcess p;
    Window w = start_with_vmstat(p, "/dev/zero");
    ASSERT_NE(w, 0u);
    const std::string notice = "faultwatch: /proc/vmstat is not available on this system; no reclaim data\n";
    ASSERT_TRUE(wait_until(20, [&] { return p.out() == notice; })) << p.out();
    EXPECT_TRUE(label_shows(w, &AppWidgets::status, "/proc/vmstat not available"));
    close_and_expect_zero(p, w);
}

// The log's memory columns from a /proc/meminfo stand-in: an endless file, an
// over-long line whose tail looks like a key, a value past a signed 64-bit
// integer. A stop still ends the program at once.
TEST_F(VmstatNamespace, MeminfoStandInsGiveTheColumnsTheirRules)
{
    TempDir dir;
    const std::string odd = dir.file("meminfo");
    // "Comment: " and 246 x make 255 bytes, so "MemAvailable: 42 kB" starts exactly at the second
    // 255-byte piece of the line. It must not be taken for a key, and the column stays 0. The
    // MemFree value is too large and also gives 0, while the negative SwapFree is kept as -12.
    std::ofstream(odd) << "Comment: " << std::string(246, 'x') << "MemAvailable: 42 kB\n"
                       << "MemFree: 123456789012345678901234567890 kB\nSwapFree: -12 kB\n";
    const std::pair<std::string, std::string> cases[] = {{"/dev/zero", ",0,0,0"}, {odd, ",0,0,-12"}};
    for (const auto& [file, columns] : cases) {
        SCOPED_TRACE(file);
        const std::string log = dir.file("log.csv");
        // Both cases use the same log name; without this the second could count and check rows of
        // the first.
        unlink(log.c_str());
        ChildProcess p;
        ASSERT_NE(start_with(p, file, "/proc/meminfo", {"--logging", log, "--interval", "0.2"}), 0u);
        ASSERT_TRUE(wait_until(20, [&] {
            const std::string text = read_file(log);
            // Four line ends are the header and the three rows checked below.
            return std::count(text.begin(), text.end(), '\n') >= 4;
        })) << read_file(log);
        p.signal(SIGTERM);
        ASSERT_TRUE(p.wait(5)) << "a stop ends the program";
        EXPECT_EQ(p.exit_code(), 0) << p.err();
        std::istringstream lines(read_file(log));
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb");
        // The offset 7 is one less than the length of ",sample,", so the text compared keeps the
        // comma that columns begins with.
        for (int row = 0; row < 3 && std::getline(lines, line); ++row)
            EXPECT_EQ(line.substr(line.find(",sample,") + 7), columns) << line;
    }
}

// The rates of the last sample line of the output (seven numbers), or none.
std::vector<double> last_sample(const std::string& out)
{
    // A line counts only if it is seven numbers and nothing else: a word stops the reading before
    // the end of the line, so eof() is false and headers and notices are passed over. Later
    // matches replace earlier ones.
    std::vector<double> fields;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::vector<double> numbers;
        double v = 0;
        while (in >> v)
            numbers.push_back(v);
        if (numbers.size() == 7 && in.eof())
            fields = numbers;
    }
    return fields;
}

// Rewrites the file in place with one write of a fixed size, never truncating
// it, so a tick cannot read it empty (the bind mount follows the inode). Then
// waits for the next sample line; its seven numbers.
std::vector<double> next_sample(ChildProcess& p, const std::string& file, const std::string& text)
{
    const std::string before = p.out();
    const size_t lines_before = static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    // Must be larger than any text passed in, or the filler length below would wrap around. The
    // longest step is about 1,025,550 bytes. The file the test creates is slightly longer than
    // this size, so a write does not change its length.
    const size_t size = 1100000;
    // The filler is one long line of y that holds no key and covers what the previous step left
    // behind.
    std::string padded = text + std::string(size - text.size() - 1, 'y') + "\n";
    int fd = open(file.c_str(), O_WRONLY);
    EXPECT_EQ(pwrite(fd, padded.data(), padded.size(), 0), static_cast<ssize_t>(padded.size()));
    close(fd);
    wait_until(20, [&] {
        const std::string out = p.out();
        return static_cast<size_t>(std::count(out.begin(), out.end(), '\n')) > lines_before;
    });
    return last_sample(p.out());
}

// A counter needs a valid value in two reads in a row to give a rate, so one bad read costs two
// zeros. pgfault goes 100, bad, 200, bad, 300, 400, and only the last step from 300 to 400 shows
// growth. pgmajfault rises by 10 in each step, from 10 to 60, which shows that a bad pgfault line
// does not disturb its neighbour.
TEST_F(VmstatNamespace, MalformedCountersGiveZeroRatesNotAbsurdOnes)
{
    TempDir dir;
    const std::string file = dir.file("vmstat");
    std::ofstream(file) << "pgfault 100\npgmajfault 10\n" << std::string(1100000, 'y');
    ChildProcess p;
    Window w = start_with_vmstat(p, file);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(wait_until(20, [&] { return p.out().size() >= header_line.size(); }));

    struct Step {
        const char* name;
        std::string text;
        bool pgfault_grows;
    };
    // A 1 MB line whose 255-byte piece 100 begins with a key and a huge value.
    const std::string long_line =
        std::string(255 * 100, 'z') + "pgmajfault 4294967296 " + std::string(1000000, 'z') + "\n";
    const Step steps[] = {
        {"negative value", "pgfault -5\npgmajfault 20\n", false},
        {"missing in the previous read", "pgfault 200\npgmajfault 30\n", false},
        {"past 2^64-1", "pgfault 18446744073709551616\npgmajfault 40\n", false},
        {"piece of an over-long line", "pgfault 300\npgmajfault 50\n" + long_line, false},
        {"plain growth again", "pgfault 400\npgmajfault 60\n" + long_line, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        std::vector<double> sample = next_sample(p, file, step.text);
        ASSERT_EQ(sample.size(), 7u) << p.out();
        // Taking 4294967296 from the long line as pgmajfault, or subtracting past zero in unsigned
        // arithmetic, would give a rate far above this limit.
        for (double rate : sample)
            EXPECT_LT(rate, 1000.0) << p.out();
        // Index 1 is the pgfault rate and index 2 the pgmajfault rate.
        if (step.pgfault_grows)
            EXPECT_GT(sample[1], 0.0) << p.out();
        else
            EXPECT_EQ(sample[1], 0.0) << p.out();
        EXPECT_GT(sample[2], 0.0) << "pgmajfault grew by 10" << p.out();
    }
    close_and_expect_zero(p, w);
}

} // namespace
