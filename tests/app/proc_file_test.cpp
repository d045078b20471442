#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "app/meminfo_reader.h"
#include "app/vmstat_reader.h"
#include "tests/app/fixture_file.h"
#include "tests/harness/temp_dir.h"

namespace {

size_t open_descriptors()
{
    return directory_entries("/proc/self/fd").size();
}

// Every read closes what it opened: a watch reads /proc/vmstat each second
// and the worker /proc/meminfo at each row, for hours.
TEST(ProcReaders, EveryReadClosesItsFile)
{
    const std::string vmstat = fixture_path("vmstat_kernel");
    const std::string meminfo = fixture_path("meminfo_kernel");
    const size_t before = open_descriptors();
    for (int i = 0; i < 200; ++i) {
        ReclaimCounters c;
        ASSERT_EQ(read_vmstat_file(vmstat.c_str(), c), 0);
        ASSERT_NE(read_meminfo_file(meminfo.c_str())[0], "0");
    }
    ReclaimCounters c;
    EXPECT_EQ(read_vmstat_file("/nonexistent/vmstat", c), -1);
    EXPECT_EQ(open_descriptors(), before);
}

// A FIFO bound over a /proc file, with no writer or with one that never
// writes, reads as empty at once. Should a read block, the test's own write
// and close let it return, so the failure is reported, not hung.
TEST(ProcReaders, FifoReadsAsEmptyAtOnce)
{
    TempDir dir;
    const std::string fifo = dir.file("meminfo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const bool with_writer : {false, true}) {
        SCOPED_TRACE(with_writer ? "a writer that never writes" : "no writer");
        int writer = with_writer ? ::open(fifo.c_str(), O_RDWR | O_NONBLOCK) : -1;
        std::packaged_task<std::vector<std::string>()> read([&] { return read_meminfo_file(fifo.c_str()); });
        std::future<std::vector<std::string>> figures = read.get_future();
        std::thread reader(std::move(read));
        const bool at_once = figures.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        EXPECT_TRUE(at_once) << "the read waited for the FIFO";
        if (!at_once) {
            const int unblock = ::open(fifo.c_str(), O_WRONLY);
            ASSERT_EQ(::write(unblock, "MemFree: 1 kB\n", 14), 14);
            ::close(unblock);
            if (writer >= 0)
                ::close(writer);
            writer = -1;
        }
        reader.join();
        if (at_once) {
            EXPECT_EQ(figures.get(), (std::vector<std::string>{"0", "0", "0"}));
        }
        if (writer >= 0)
            ::close(writer);
    }
}

} // namespace
