/*
 * Checks the program's logging worker and its screenshot option, mostly by running the real binary
 * and looking at its CSV file, stderr and exit status. The first test calls the schedule
 * arithmetic directly. The others start a child process, wait until enough rows or an exit are
 * seen, then stop it with a signal or a window close, or let the screenshot end it. Sleeps are
 * chosen to land between two scheduled rows, so that exact row counts can be expected.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "tests/harness/png_decode.h"
#include "tests/harness/process.h"
#include "tests/harness/temp_dir.h"
#include "tests/harness/x_query.h"
#include "tests/harness/xvfb.h"
#include "toolkit/frame/logging_worker.h"

namespace {

const std::string header = "timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb\n";

// The pattern must match a whole line: a sample needs three numbers, while another event needs its
// three value fields empty. The event is pasted into the regex, so it has to be plain text.
int count_rows(const std::string& text, const std::string& event)
{
    std::regex row("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ,faultwatch," + event +
                       (event == "sample" ? ",\\d+,\\d+,\\d+$" : ",,,$"),
                   std::regex::multiline);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), row), std::sregex_iterator()));
}

// The worker's elapsed time is in whole milliseconds and its schedule a sum of
// intervals: a row is due at the first whole millisecond at or after its time,
// and a positive wait is at least a millisecond (one below it polls for
// nothing, and the worker spins until the next millisecond).
TEST(WorkerSchedule, ARowIsDueAtItsMillisecondAndNoWaitIsBelowOne)
{
    // The sum lies just above 0.03, so comparing it directly with an elapsed 0.030 would say the
    // row is not due yet.
    const double three_rows = 0.01 + 0.01 + 0.01; // 0.030000000000000002
    struct Case {
        double next_log;
        double elapsed;
        double wait; // 0: the row is due now
    } cases[] = {
        {three_rows, 0.030, 0}, {three_rows, 0.029, 0.001}, {three_rows, 0.020, 0.010}, {0.0305, 0.030, 0.001},
        {0.0305, 0.031, 0},     {1.0, 0.999, 0.001},        {1e7 + 0.01, 1e7, 0.010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.next_log << " at " << c.elapsed);
        const double wait = worker_wait(false, true, c.next_log, c.elapsed);
        // The two functions must agree: when the wait is over, the elapsed time has also reached
        // row_due.
        if (c.wait == 0) {
            EXPECT_LE(wait, 0.0);
            EXPECT_GE(c.elapsed, row_due(c.next_log));
        } else {
            // For a row at 0.0305 and an elapsed 0.030 the plain difference is half a millisecond,
            // but the row is due at 0.031, so the wait is 0.001. The tolerance absorbs rounding in
            // the doubles.
            EXPECT_NEAR(wait, c.wait, 1e-9);
            EXPECT_GE(wait, 0.001 - 1e-9);
        }
    }
}

class Worker : public testing::Test {
protected:
    void SetUp() override { display = open_test_display(); }
    void TearDown() override { XCloseDisplay(display); }

    // Returns once a window with the program's title exists, or 0 with a failed check after 20
    // seconds. Programs expected to exit before showing a window are therefore started without it.
    Window start(ChildProcess& p, std::vector<std::string> args)
    {
        args.insert(args.begin(), FAULTWATCH_BINARY);
        EXPECT_TRUE(p.start(args));
        Window w = find_window_by_title(display, "faultwatch - benchkit", 20);
        EXPECT_NE(w, 0u);
        return w;
    }

    // The file is read again on each poll, and a count above n also ends the wait.
    bool wait_rows(const std::string& path, const std::string& event, int n, double timeout_s)
    {
        return wait_until(timeout_s, [&] { return count_rows(read_file(path), event) >= n; });
    }

    Display* display = nullptr;
    TempDir dir;
};

TEST_F(Worker, SamplesEverySecondThenShutdownOnSigterm)
{
    ChildProcess p;
    std::string log = dir.file("logs/run.csv");
    start(p, {"--logging", log, "--interval", "1"});
    ASSERT_TRUE(wait_rows(log, "sample", 1, 20));
    // The first row comes at the start and the next ones 1, 2 and 3 seconds later. Stopping at
    // about 3.5 seconds gives four, with half a second to spare on either side.
    usleep(3500 * 1000);
    p.signal(SIGTERM);
    ASSERT_TRUE(p.wait(20));
    EXPECT_EQ(p.exit_code(), 0);
    std::string text = read_file(log);
    EXPECT_EQ(text.substr(0, header.size()), header);
    EXPECT_EQ(count_rows(text, "sample"), 4) << text;
    EXPECT_EQ(count_rows(text, "shutdown"), 1) << text;
    const std::string last = ",faultwatch,shutdown,,,\n";
    // Guards the subtraction below, which would wrap around if the text were shorter than the row.
    ASSERT_GT(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last) << "shutdown is the last row";
}

TEST_F(Worker, ClosingTheWindowWritesOneShutdownRow)
{
    ChildProcess p;
    std::string log = dir.file("run.csv");
    Window w = start(p, {"--logging=" + log});
    ASSERT_TRUE(wait_rows(log, "sample", 1, 20));
    // This is the message a window manager sends for its close button, so the program ends itself
    // and no signal is involved.
    send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                        static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
    ASSERT_TRUE(p.wait(20));
    EXPECT_EQ(p.exit_code(), 0);
    std::string text = read_file(log);
    EXPECT_EQ(count_rows(text, "sample"), 1);
    EXPECT_EQ(count_rows(text, "shutdown"), 1);

    // A second run appends to the same file without a second header.
    ChildProcess again;
    Window w2 = start(again, {"--logging=" + log});
    // The first run left one sample in the file, so the second one's own sample makes two.
    ASSERT_TRUE(wait_rows(log, "sample", 2, 20));
    send_client_message(display, w2, XInternAtom(display, "WM_PROTOCOLS", False),
                        static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
    ASSERT_TRUE(again.wait(20));
    text = read_file(log);
    // First and last occurrence are the same only if the header is not repeated.
    EXPECT_EQ(text.find("timestamp"), text.rfind("timestamp"));
    EXPECT_EQ(count_rows(text, "shutdown"), 2);
}

TEST_F(Worker, StoppedAndContinuedWritesOneSampleNotABurst)
{
    ChildProcess p;
    std::string log = dir.file("run.csv");
    start(p, {"--logging", log, "--interval", "2"});
    ASSERT_TRUE(wait_rows(log, "sample", 2, 20));
    p.signal(SIGSTOP);
    // With rows at 0 and 2 seconds, the pause covers those due at 4 and 6. Catching up on both
    // would give four rows; one is expected.
    usleep(5000 * 1000);
    p.signal(SIGCONT);
    ASSERT_TRUE(wait_rows(log, "sample", 3, 20)) << read_file(log) << (p.wait(0) ? "exited: " + p.err() : "");
    // Long enough for a burst to show, yet shorter than the time to the next regular row.
    usleep(500 * 1000);
    p.signal(SIGTERM);
    ASSERT_TRUE(p.wait(20));
    EXPECT_EQ(p.exit_code(), 0);
    EXPECT_EQ(count_rows(read_file(log), "sample"), 3) << read_file(log);
}

TEST_F(Worker, LongIntervalStillWakesAtOnceOnSigterm)
{
    ChildProcess p;
    std::string log = dir.file("run.csv");
    // Ten million seconds are 1e10 milliseconds, more than a 32-bit timeout can hold. The signal
    // must still end the wait within the 10 seconds allowed below.
    start(p, {"--logging", log, "--interval", "10000000"});
    ASSERT_TRUE(wait_rows(log, "sample", 1, 20));
    // Gives the worker time to go from its first row into the long wait.
    usleep(300 * 1000);
    p.signal(SIGTERM);
    ASSERT_TRUE(p.wait(10));
    EXPECT_EQ(p.exit_code(), 0);
    EXPECT_EQ(count_rows(read_file(log), "shutdown"), 1);
}

TEST_F(Worker, InfiniteIntervalIsAcceptedAndStops)
{
    ChildProcess p;
    std::string log = dir.file("run.csv");
    // No second row ever falls due, so only the signal can end the worker's wait. SIGINT must lead
    // to the same shutdown row as SIGTERM.
    start(p, {"--logging", log, "--interval", "inf"});
    ASSERT_TRUE(wait_rows(log, "sample", 1, 20));
    p.signal(SIGINT);
    ASSERT_TRUE(p.wait(10));
    EXPECT_EQ(p.exit_code(), 0);
    EXPECT_EQ(count_rows(read_file(log), "shutdown"), 1);
}

TEST_F(Worker, HalfSecondSamplesThenScreenshot)
{
    ChildProcess p;
    std::string log = dir.file("run.csv");
    std::string png = dir.file("w.png");
    start(p, {"--logging", log, "--interval", "0.5", "--screenshot", png});
    ASSERT_TRUE(p.wait(30));
    EXPECT_EQ(p.exit_code(), 0);
    std::string text = read_file(log);
    // Rows at 0, 0.5, 1.0 and 1.5 seconds make four, so the program has to take its picture and
    // exit before the one at 2.0.
    EXPECT_EQ(count_rows(text, "sample"), 4) << text;
    EXPECT_EQ(count_rows(text, "shutdown"), 1);
    EXPECT_EQ(p.err(), "screenshot written to " + png + "\n");
}

TEST_F(Worker, ScreenshotShowsTheWindow)
{
    ChildProcess p;
    std::string png = dir.file("shots/today/w.png");
    start(p, {"--screenshot", png, "--theme", "nord"});
    ASSERT_TRUE(p.wait(30));
    EXPECT_EQ(p.exit_code(), 0);
    EXPECT_EQ(p.err(), "screenshot written to " + png + "\n");
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgb;
    // The decoder gives three bytes per pixel, so the first three bytes are the top-left pixel.
    ASSERT_TRUE(decode_png(png, w, h, rgb));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 680);
    // The window background is the theme's Background colour.
    EXPECT_EQ(rgb[0], 0x2e);
    EXPECT_EQ(rgb[1], 0x34);
    EXPECT_EQ(rgb[2], 0x40);
}

TEST_F(Worker, QuietDropsOnlyTheSuccessLine)
{
    ChildProcess ok;
    start(ok, {"--screenshot", dir.file("q.png"), "--quiet"});
    ASSERT_TRUE(ok.wait(30));
    EXPECT_EQ(ok.exit_code(), 0);
    EXPECT_EQ(ok.err(), "");
    EXPECT_EQ(access(dir.file("q.png").c_str(), F_OK), 0);

    // The two paths fail at different steps: a regular file cannot serve as a directory, so the
    // first cannot be opened, whereas /dev/full opens but refuses the data. The temporary stream
    // closes at the end of this statement, so the file exists before the child starts.
    std::ofstream(dir.file("plain")) << "x";
    for (const std::string& path : {dir.file("plain/w.png"), std::string("/dev/full")}) {
        ChildProcess bad;
        start(bad, {"--screenshot", path, "--quiet"});
        ASSERT_TRUE(bad.wait(30));
        EXPECT_EQ(bad.exit_code(), 1);
        EXPECT_EQ(bad.err(), "error: cannot write screenshot " + path + "\n");
    }
}

TEST_F(Worker, RefusedOrUnopenableLogEndsWithStatusTwo)
{
    const std::string other = "timestamp,app,event,cpu\n1,2,3,4\n";
    std::ofstream(dir.file("other.csv")) << other;
    ChildProcess refused;
    // Started directly, since the fixture's start would wait for a window that does not come.
    ASSERT_TRUE(refused.start({FAULTWATCH_BINARY, "--logging", dir.file("other.csv")}));
    ASSERT_TRUE(refused.wait(20));
    EXPECT_EQ(refused.exit_code(), 2);
    EXPECT_EQ(refused.err(), "error: logging file " + dir.file("other.csv") +
                                 " exists with different header 'timestamp,app,event,cpu', expected "
                                 "'timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb'; refusing to "
                                 "append/truncate\n");
    // Refusing must leave the other program's rows byte for byte as they were.
    EXPECT_EQ(read_file(dir.file("other.csv")), other);

    std::ofstream(dir.file("plain")) << "x";
    ChildProcess unopenable;
    ASSERT_TRUE(unopenable.start({FAULTWATCH_BINARY, "--logging", dir.file("plain/x.csv")}));
    ASSERT_TRUE(unopenable.wait(20));
    EXPECT_EQ(unopenable.exit_code(), 2);
    EXPECT_EQ(unopenable.err(), "error: cannot open logging file " + dir.file("plain/x.csv") + ": Not a directory\n");
}

TEST_F(Worker, FullDiskLogIsReportedOnceAndTheProgramRunsThenFails)
{
    ChildProcess p;
    Window w = start(p, {"--logging", "/dev/full", "--interval", "0.3"});
    ASSERT_TRUE(wait_viewable(display, w, 20));
    // Several rows fall due at 0.3 second intervals and each write fails, but stderr must hold a
    // single error line at the end.
    usleep(1500 * 1000);
    // A zero timeout just asks whether the child has exited; it must still be running.
    EXPECT_FALSE(p.wait(0));
    send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                        static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
    ASSERT_TRUE(p.wait(20));
    // Status 1 tells lost rows apart from a log that could not be used at the start, which gives
    // 2.
    EXPECT_EQ(p.exit_code(), 1) << "rows were lost";
    EXPECT_EQ(p.err(), "error: cannot write logging file /dev/full: No space left on device\n");
}

} // namespace
