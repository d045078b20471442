// The option parser on any argument vector (the input split on NUL bytes).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_input.h"
#include "toolkit/frame/common_options.h"

// Splits the input into arguments, runs the parser and checks the return code and, on success, the
// ranges of the options.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args{"faultwatch"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    // The last piece counts even when empty, so an empty input is one empty argument.
    args.push_back(current);
    std::vector<char*> argv;
    // Pointers are taken only once args is complete, as a growing vector would move its strings.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    CommonOptions out;
    const int rc = parse_common_options(static_cast<int>(args.size()), argv.data(), "faultwatch", "1.0.0",
                                        "app options: none (GUI app; common options above)", {},
                                        {"mem_available_kb", "mem_free_kb", "swap_free_kb"}, out);
    FUZZ_CHECK(rc == 0 || rc == 1 || rc == 2);
    if (rc == 0) {
        // Also fails for NaN, which compares false.
        FUZZ_CHECK(out.interval_s > 0);
        FUZZ_CHECK(out.width == 0 || (out.width >= 200 && out.width <= 7680));
        FUZZ_CHECK(out.height == 0 || (out.height >= 150 && out.height <= 4320));
    }
    return 0;
}
