// What the program asks of the server from its connection through its first
// frames and ticks, as xtrace sees it between the program and the test's
// server. A round trip is a reply to the newest request the program had
// sent: it was waiting for it (a batch of requests answered together counts
// once). These are counts, not times.
#include "tests/app/program_fixture.h"
#include "tests/harness/temp_dir.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

// Whether a server or a tracer answers at this socket: one that has gone
// leaves its file behind.
bool answers(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const bool live = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return live;
}

// A display number no server or tracer has taken, held by its lock file
// (made here, as a server makes it) until the test removes it: the tests of
// this file run side by side. A socket nobody answers at is removed.
int take_display_number(std::string& lock)
{
    for (int n = 200; n < 400; ++n) {
        lock = "/tmp/.X" + std::to_string(n) + "-lock";
        const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            continue;
        const std::string pid = std::to_string(getpid()) + "\n";
        const bool written = write(fd, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
        close(fd);
        const std::string socket_path = "/tmp/.X11-unix/X" + std::to_string(n);
        struct stat info {};
        const bool taken = stat(socket_path.c_str(), &info) == 0 && answers(socket_path);
        if (written && !taken) {
            unlink(socket_path.c_str());
            return n;
        }
        unlink(lock.c_str());
    }
    lock.clear();
    return -1;
}

struct Conversation {
    int round_trips = 0;
    int replies_after_map = 0;
    std::vector<std::string> requests;
    // Where the icon was first set, and where the first frame was first copied onto
    // the mapped window: places in requests, or -1.
    int icon = -1;
    int first_copy_after_map = -1;
};

// The sequence number after "000:<:" or "000:>:".
unsigned long sequence_of(const std::string& line, std::string::size_type at)
{
    return std::strtoul(line.c_str() + at + 3, nullptr, 16);
}

// xtrace's lines: "000:<:0004: 24: Request(20): GetProperty ..." for a
// request (an extension's: "BIG-REQUESTS-Request(133,0): Enable"), and
// "000:>:0004:32: Reply to GetProperty: ..." for its reply.
Conversation read_trace(const std::string& text)
{
    Conversation c;
    std::istringstream lines(text);
    unsigned long newest = 0;
    bool mapped = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string::size_type request = line.find("): ");
        const std::string::size_type up = line.find(":<:");
        const std::string::size_type down = line.find(":>:");
        if (up != std::string::npos && line.find("Request(") != std::string::npos && request != std::string::npos) {
            const std::string name = line.substr(request + 3, line.find(' ', request + 3) - request - 3);
            if (name == "ChangeProperty" && line.find("\"_NET_WM_ICON\"") != std::string::npos && c.icon < 0)
                c.icon = static_cast<int>(c.requests.size());
            if (mapped && name == "CopyArea" && c.first_copy_after_map < 0)
                c.first_copy_after_map = static_cast<int>(c.requests.size());
            c.requests.push_back(name);
            mapped = mapped || name == "MapWindow";
            newest = sequence_of(line, up);
        } else if (down != std::string::npos && line.find("Reply to ") != std::string::npos) {
            c.round_trips += sequence_of(line, down) == newest;
            c.replies_after_map += mapped;
        }
    }
    return c;
}

class StartupRequests : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (std::system("command -v xtrace >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no xtrace (Debian package xtrace)";
    }

    // The trace of the program's first seconds: started, two ticks, then
    // read before the close (whose XSync is a round trip of its own).
    std::string trace_of(const std::vector<std::string>& args)
    {
        const int fake = take_display_number(lock);
        EXPECT_GT(fake, 0);
        const std::string log = dir.file("startup.xtrace");
        ChildProcess tracer;
        EXPECT_TRUE(tracer.start({"/usr/bin/xtrace", "-n", "-s", "-D", ":" + std::to_string(fake), "-d",
                                  std::getenv("DISPLAY"), "-o", log}));
        socket_path = "/tmp/.X11-unix/X" + std::to_string(fake);
        EXPECT_TRUE(wait_until(10, [&] { return access(socket_path.c_str(), F_OK) == 0; })) << tracer.err();
        std::vector<std::string> command{FAULTWATCH_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        ChildProcess p;
        const Window w = start_command(p, command, {{"DISPLAY", ":" + std::to_string(fake)}});
        EXPECT_NE(w, 0u);
        EXPECT_TRUE(wait_until(20, [&] { return p.out().find('\n', p.out().find('\n') + 1) != std::string::npos; }))
            << "a tick";
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const std::string text = read_file(log);
        if (w)
            close_and_expect_zero(p, w);
        EXPECT_TRUE(tracer.wait(20));
        return text;
    }

    // The tracer leaves its socket behind when it ends.
    void TearDown() override
    {
        if (!socket_path.empty())
            unlink(socket_path.c_str());
        if (!lock.empty())
            unlink(lock.c_str());
        ProgramTest::TearDown();
    }

    TempDir dir;
    std::string lock;
    std::string socket_path;
};

class EveryLook : public StartupRequests, public testing::WithParamInterface<const char*> {};

// Xlib's own connection, XKB and the font take about 7; the rest is the
// atoms (one batch) and the back buffer's allocation check. Every colour is
// worked out from the visual, and nothing is asked after the map: not for
// the first frame (a themed look's shaded boxes blend over what the program
// knows it drew under them), nor for a tick.
TEST_P(EveryLook, StartsInAtMostTenRoundTripsAllBeforeTheMap)
{
    std::vector<std::string> args;
    if (GetParam())
        args = {"--theme", GetParam()};
    const Conversation c = read_trace(trace_of(args));
    ASSERT_FALSE(c.requests.empty()) << "xtrace saw the program";
    EXPECT_LE(c.round_trips, 10);
    EXPECT_EQ(c.replies_after_map, 0) << "a reply waited for after the map";
    for (const std::string& name : c.requests) {
        EXPECT_NE(name, "AllocColor");
        EXPECT_NE(name, "GetImage");
    }
    // The 14 kB icon goes after the first frame, not before it.
    ASSERT_GE(c.first_copy_after_map, 0) << "the frame shown from the back buffer";
    EXPECT_GT(c.icon, c.first_copy_after_map);
}

INSTANTIATE_TEST_SUITE_P(Looks, EveryLook, testing::Values(nullptr, "nord", "github-light"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                             std::string name = param_info.param ? param_info.param : "classic";
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
