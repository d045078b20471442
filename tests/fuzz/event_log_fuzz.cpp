// The header check and the append on a fuzzed existing file: refused and left
// alone, or kept byte for byte with whole rows after it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/fuzz/fuzz_input.h"
#include "toolkit/frame/event_log.h"

namespace {

// What open() must write for the columns a and b.
const std::string header = "timestamp,app,event,a,b";

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool is_row(const std::string& line, const std::string& tail)
{
    // 2026-12-24T05:42:45Z is 20 bytes.
    return line.size() == 20 + tail.size() && line.compare(20, std::string::npos, tail) == 0 && line[19] == 'Z';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The process id keeps fuzzers running in parallel off each other's file.
    static const std::string path = "/tmp/faultwatch-fuzz-log-" + std::to_string(getpid()) + ".csv";
    const std::string before(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
    }
    std::string error;
    bool opened = false;
    {
        // The log is gone at the end of this block, before the file is read back.
        EventLog log;
        opened = log.open(path, "app", {"a", "b"}, error);
        if (opened) {
            log.append({"1", "2"}, "sample");
            log.close_with_shutdown_row();
        }
    }
    const std::string after = contents(path);
    if (!opened) {
        // A refused file must not change by a single byte.
        FUZZ_CHECK(after == before);
        FUZZ_CHECK(error.compare(0, 13, "logging file ") == 0);
        return 0;
    }
    FUZZ_CHECK(after.compare(0, before.size(), before) == 0);
    std::string added = after.substr(before.size());
    if (before.empty()) {
        FUZZ_CHECK(added.compare(0, header.size() + 1, header + "\n") == 0);
        // An empty file gets the header first; what remains should be rows.
        added = added.substr(header.size() + 1);
    } else if (before.back() != '\n') {
        // A last line without a newline is ended first, so that the new row does not run into it.
        FUZZ_CHECK(!added.empty() && added[0] == '\n');
        added = added.substr(1);
    }
    std::istringstream rows(added);
    std::string sample;
    std::string shutdown;
    std::string rest;
    FUZZ_CHECK(std::getline(rows, sample) && is_row(sample, ",app,sample,1,2"));
    // The shutdown row keeps its two columns, both empty.
    FUZZ_CHECK(std::getline(rows, shutdown) && is_row(shutdown, ",app,shutdown,,"));
    FUZZ_CHECK(!std::getline(rows, rest));
    // getline also accepts a last line without a newline, so the ending needs its own check.
    FUZZ_CHECK(added.back() == '\n');
    return 0;
}
