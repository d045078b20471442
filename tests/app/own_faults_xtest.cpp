// A page-fault monitor must not add its own faults to the figure it shows: while
// it watches an idle machine, its minor faults stay below one per second. A
// count, not a time; not under AddressSanitizer, whose quarantine hands out
// fresh pages.
#include "tests/app/expected_output.h"
#include "tests/app/program_fixture.h"
#include "tests/harness/minor_faults.h"

#include <algorithm>
#include <thread>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

long lines_of(const std::string& text)
{
    return static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

class OwnFaults : public ProgramTest, public testing::WithParamInterface<const char*> {};

TEST_P(OwnFaults, WatchingAddsLessThanOneFaultPerSecond)
{
    if (sanitized)
        GTEST_SKIP() << "sanitizer runtimes fault on their own";
    ChildProcess p;
    std::vector<std::string> args;
    if (GetParam())
        args = {"--theme", GetParam()};
    Window w = start(p, args);
    ASSERT_NE(w, 0u);
    // Past the first frames and ticks, whose caches and buffers are new.
    ASSERT_TRUE(wait_until(30, [&] { return lines_of(p.out()) >= 4; })) << p.out();
    const long faults_before = minor_faults(p.pid());
    const long ticks_before = lines_of(p.out());
    const auto start_time = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(25));
    const long faults = minor_faults(p.pid()) - faults_before;
    const long ticks = lines_of(p.out()) - ticks_before;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_time).count();
    EXPECT_GE(ticks, 20) << "a tick per idle second";
    EXPECT_LE(static_cast<double>(faults), seconds) << faults << " minor faults in " << seconds << " s";
    close_and_expect_zero(p, w);
}

INSTANTIATE_TEST_SUITE_P(Looks, OwnFaults, testing::Values(nullptr, "nord"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                             return std::string(param_info.param ? param_info.param : "classic");
                         });

} // namespace
