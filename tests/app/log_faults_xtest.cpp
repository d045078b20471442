#include "tests/app/program_fixture.h"
#include "tests/harness/io_delays.h"
#include "tests/harness/temp_dir.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

const std::string header = "timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb";
const std::regex sample_row("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ,faultwatch,sample,\\d+,\\d+,\\d+");
const std::regex shutdown_row("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ,faultwatch,shutdown,,,");
const std::string some_row = "2026-12-24T05:42:45Z,faultwatch,sample,23846812,1000,2000";

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool is_row(const std::string& line)
{
    return std::regex_match(line, sample_row) || std::regex_match(line, shutdown_row);
}

// Every line after the first (n_kept) lines is a whole row and the file ends
// in one newline.
bool rows_after_are_whole(const std::string& text, size_t n_kept)
{
    const std::vector<std::string> lines = lines_of(text);
    if (text.empty() || text.back() != '\n' || lines.size() <= n_kept)
        return false;
    for (size_t i = n_kept; i < lines.size(); ++i)
        if (!is_row(lines[i]))
            return false;
    return std::regex_match(lines.back(), shutdown_row);
}

class LogFaults : public ProgramTest {
protected:
    void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    // Runs until the first sample row is in the file, then closes the window.
    int run_once(const std::string& log)
    {
        ChildProcess p;
        Window w = start(p, {"--logging", log});
        EXPECT_TRUE(wait_until(20, [&] { return read_file(log).find(",sample,") != std::string::npos; }));
        send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
        EXPECT_TRUE(p.wait(30));
        EXPECT_EQ(p.err(), "");
        return p.exit_code();
    }

    // Once rows follow an emptied log again: a stop, the header first and
    // whole rows after it, and the next run appends to the file.
    void stop_and_expect_header_first(ChildProcess& p, const std::string& log)
    {
        ASSERT_TRUE(wait_until(20, [&] { return lines_of(read_file(log)).size() >= 3; }));
        p.signal(SIGTERM);
        ASSERT_TRUE(p.wait(20));
        EXPECT_EQ(p.exit_code(), 0) << p.err();
        const std::string text = read_file(log);
        EXPECT_EQ(lines_of(text)[0], header) << text;
        EXPECT_TRUE(rows_after_are_whole(text, 1)) << text;
        EXPECT_EQ(run_once(log), 0) << "the next run appends to it";
        EXPECT_TRUE(rows_after_are_whole(read_file(log), 1));
    }

    TempDir dir;
};

TEST_F(LogFaults, FifoWithoutReaderIsRefusedAtOnce)
{
    const std::string fifo = dir.file("log.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ChildProcess p;
    ASSERT_TRUE(p.start({FAULTWATCH_BINARY, "--logging", fifo}));
    ASSERT_TRUE(p.wait(20)) << "blocked in open";
    EXPECT_EQ(p.exit_code(), 2);
    EXPECT_EQ(p.err(), "error: cannot open logging file " + fifo + ": No such device or address\n");
}

TEST_F(LogFaults, FifoWithReaderIsWrittenAsAStream)
{
    const std::string fifo = dir.file("log.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ChildProcess p;
    start(p, {"--logging", fifo, "--interval", "0.2"});
    std::string got;
    wait_until(20, [&] {
        char buf[4096];
        ssize_t n = read(reader, buf, sizeof buf);
        if (n > 0)
            got.append(buf, static_cast<size_t>(n));
        return lines_of(got).size() >= 3;
    });
    p.signal(SIGTERM);
    ASSERT_TRUE(p.wait(20));
    close(reader);
    EXPECT_EQ(p.exit_code(), 0) << p.err();
    const std::vector<std::string> lines = lines_of(got);
    ASSERT_GE(lines.size(), 3u) << got;
    EXPECT_EQ(lines[0], header);
    EXPECT_TRUE(std::regex_match(lines[1], sample_row)) << lines[1];
}

TEST_F(LogFaults, UnterminatedLastLineIsEndedBeforeTheFirstNewRow)
{
    struct Case {
        const char* name;
        std::string before;
        size_t kept_lines;
    };
    const Case cases[] = {
        {"header without a newline", header, 1},
        {"row cut off by a crash", header + "\n" + some_row.substr(0, 30), 2},
        {"header and a whole row", header + "\n" + some_row + "\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = dir.file("cut.csv");
        write_file(log, c.before);
        EXPECT_EQ(run_once(log), 0);
        const std::string first = read_file(log);
        EXPECT_EQ(first.substr(0, c.before.size()), c.before) << "the old bytes stay";
        EXPECT_EQ(first[c.before.size()], c.before.back() == '\n' ? first[c.before.size()] : '\n');
        EXPECT_TRUE(rows_after_are_whole(first, c.kept_lines)) << first;
        // The next start accepts the file and appends whole rows again.
        EXPECT_EQ(run_once(log), 0);
        const std::string second = read_file(log);
        EXPECT_EQ(second.substr(0, first.size()), first);
        EXPECT_TRUE(rows_after_are_whole(second, c.kept_lines)) << second;
        unlink(log.c_str());
    }
}

TEST_F(LogFaults, LostRowsEndWithStatusOne)
{
    // SIGTERM and the window close alike: rows were lost, so the run failed.
    ChildProcess term;
    start(term, {"--logging", "/dev/full", "--interval", "0.3"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    term.signal(SIGTERM);
    ASSERT_TRUE(term.wait(20));
    EXPECT_TRUE(term.exited());
    EXPECT_EQ(term.exit_code(), 1);
    EXPECT_EQ(term.err(), "error: cannot write logging file /dev/full: No space left on device\n");

    ChildProcess closed;
    Window w = start(closed, {"--logging", "/dev/full"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                        static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
    ASSERT_TRUE(closed.wait(20));
    EXPECT_EQ(closed.exit_code(), 1);
    EXPECT_EQ(closed.err(), "error: cannot write logging file /dev/full: No space left on device\n");
}

TEST_F(LogFaults, IntervalBelowTheClockResolutionWritesAtMostOneRowPerMillisecond)
{
    const std::string log = dir.file("fast.csv");
    ChildProcess p;
    start(p, {"--logging", log, "--interval", "1e-17"});
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    p.signal(SIGTERM);
    ASSERT_TRUE(p.wait(20));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(p.exit_code(), 0) << p.err();
    const std::vector<std::string> lines = lines_of(read_file(log));
    ASSERT_GE(lines.size(), 3u);
    const size_t samples = lines.size() - 2;
    EXPECT_GT(samples, 10u) << "the schedule moves forward";
    EXPECT_LE(static_cast<double>(samples), ms + 50) << "at most one row per millisecond";
    EXPECT_TRUE(rows_after_are_whole(read_file(log), 1));
}

// Bytes waiting in a FIFO, as its reader sees them.
int fifo_bytes(int reader)
{
    int n = 0;
    return ioctl(reader, FIONREAD, &n) == 0 ? n : -1;
}

// A FIFO whose reader opens it and then stops reading: once the pipe is full,
// the worker waits in the middle of a row. Every kind of stop still ends the
// program at once; the row it was waiting on is lost, so the status is 1.
TEST_F(LogFaults, StalledFifoReaderCannotHoldAStop)
{
    enum class Stop { Term, Int, Close };
    const std::pair<const char*, Stop> stops[] = {
        {"SIGTERM", Stop::Term}, {"SIGINT", Stop::Int}, {"close", Stop::Close}};
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        const std::string fifo = dir.file("stalled.fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        ChildProcess p;
        Window w = start(p, {"--logging", fifo, "--interval", "0.001"});
        // Full when it stops growing near the pipe's 64 KiB.
        int last = -1;
        ASSERT_TRUE(wait_until(30, [&] {
            const int now = fifo_bytes(reader);
            const bool full = now > 60000 && now == last;
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return full;
        })) << fifo_bytes(reader);
        const auto stopped = std::chrono::steady_clock::now();
        if (stop == Stop::Close)
            send_client_message(display, w, XInternAtom(display, "WM_PROTOCOLS", False),
                                static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False)));
        else
            p.signal(stop == Stop::Term ? SIGTERM : SIGINT);
        ASSERT_TRUE(p.wait(20)) << "the stop did not end the program";
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
        EXPECT_LT(s, 5.0) << "about a second: the shutdown row waits at most 1 s";
        EXPECT_EQ(p.exit_code(), 1);
        EXPECT_EQ(p.err(), "error: cannot write logging file " + fifo + ": Resource temporarily unavailable\n");
        close(reader);
        unlink(fifo.c_str());
    }
}

// Two programs started at once on the same new log: one header, whoever wins
// the race between looking at the file and writing the header.
TEST_F(LogFaults, TwoProgramsOnANewLogWriteOneHeader)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        SCOPED_TRACE(attempt);
        const std::string log = dir.file("shared" + std::to_string(attempt) + ".csv");
        ChildProcess first;
        ChildProcess second;
        ASSERT_TRUE(first.start({FAULTWATCH_BINARY, "--logging", log}));
        ASSERT_TRUE(second.start({FAULTWATCH_BINARY, "--logging", log}));
        ASSERT_TRUE(wait_until(20, [&] {
            const std::string text = read_file(log);
            size_t samples = 0;
            for (size_t at = text.find(",sample,"); at != std::string::npos; at = text.find(",sample,", at + 1))
                ++samples;
            return samples >= 2;
        })) << read_file(log);
        first.signal(SIGTERM);
        second.signal(SIGTERM);
        ASSERT_TRUE(first.wait(20));
        ASSERT_TRUE(second.wait(20));
        EXPECT_EQ(first.exit_code(), 0) << first.err();
        EXPECT_EQ(second.exit_code(), 0) << second.err();
        const std::vector<std::string> lines = lines_of(read_file(log));
        ASSERT_EQ(lines.size(), 5u) << read_file(log);
        EXPECT_EQ(lines[0], header);
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_TRUE(is_row(lines[i])) << lines[i];
    }
}

// Rotation by copy and truncate empties the log under the running program:
// the next row comes after a new header, and the next run accepts the file.
TEST_F(LogFaults, TruncatedLogGetsItsHeaderBack)
{
    const std::string log = dir.file("rotated.csv");
    ChildProcess p;
    start(p, {"--logging", log, "--interval", "0.2"});
    ASSERT_TRUE(wait_until(20, [&] { return lines_of(read_file(log)).size() >= 3; }));
    ASSERT_EQ(truncate(log.c_str(), 0), 0);
    stop_and_expect_header_first(p, log);
}

// Emptied from outside while rows are written (rotation by copy and
// truncate), a thousand rows a second, each write held 2 ms by a slow file
// system so that most truncations fall between the header's check and the
// row: once rows follow again, the file starts with its header every time.
TEST_F(LogFaults, TruncationsBetweenTheCheckAndTheRowLeaveTheHeaderFirst)
{
    const std::string log = dir.file("rotated.csv");
    ChildProcess p;
    start(p, {"--logging", log, "--interval", "0.001"}, with_io_delays({{"FW_SLOW_WRITE", "/rotated.csv:2"}}));
    int headless = 0;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(wait_until(20, [&] { return lines_of(read_file(log)).size() >= 3; })) << p.err();
        headless += lines_of(read_file(log))[0] != header;
        ASSERT_EQ(truncate(log.c_str(), 0), 0);
    }
    EXPECT_EQ(headless, 0) << "of 60 truncations";
    stop_and_expect_header_first(p, log);
}

// A small tmpfs in a private mount namespace: the log fills it, then space
// comes back. The row cut by the full disk must stay on a line of its own.
TEST_F(LogFaults, RowCutByAFullDiskIsNotGluedToTheNextOne)
{
    if (std::system("unshare --mount --propagation private true 2>/dev/null") != 0)
        GTEST_SKIP() << "no private mount namespace here (needs root)";
    const std::string script = "set -e; mkdir -p \"$1/fs\"; mount -t tmpfs -o size=64k tmpfs \"$1/fs\";"
                               "\"$0\" --logging \"$1/fs/log.csv\" --interval 0.01 & pid=$!;"
                               "sleep 1; dd if=/dev/zero of=\"$1/fs/filler\" bs=4096 2>/dev/null || true;"
                               "sleep 3; rm \"$1/fs/filler\"; sleep 1; kill -TERM $pid;"
                               "status=0; wait $pid || status=$?; cp \"$1/fs/log.csv\" \"$1/log.csv\"; exit $status";
    ChildProcess p;
    ASSERT_TRUE(p.start({"/usr/bin/unshare", "--mount", "--propagation", "private", "sh", "-c", script,
                         FAULTWATCH_BINARY, dir.path()}));
    ASSERT_TRUE(p.wait(60));
    EXPECT_EQ(p.exit_code(), 1) << "rows were lost";
    EXPECT_EQ(p.err(), "error: cannot write logging file " + dir.path() + "/fs/log.csv: No space left on device\n");
    const std::string text = read_file(dir.file("log.csv"));
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], header);
    // The row cut by the full disk (none when the disk filled up exactly at a
    // row's end) is the beginning of one row: a row glued to it would bring a
    // second ",faultwatch," after the place where a row has its first.
    size_t cut = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (is_row(lines[i]))
            continue;
        ++cut;
        EXPECT_EQ(lines[i].find(",faultwatch,", 21), std::string::npos) << "glued rows: " << lines[i];
        EXPECT_TRUE(std::regex_match(lines[i], std::regex("\\d{4}-[-0-9T:Z,a-z]*"))) << lines[i];
    }
    EXPECT_LE(cut, 1u);
    EXPECT_TRUE(std::regex_match(lines.back(), shutdown_row));
    EXPECT_EQ(text.back(), '\n');
}

} // namespace
