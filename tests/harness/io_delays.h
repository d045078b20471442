#pragma once

#include <cstdlib>
#include <map>
#include <string>

// The environment that preloads the test's slow or hung file system
// (harness/io_delays.cpp) into a program, with its settings added. A
// sanitizer's runtime then is not the first library, which is allowed here.
inline std::map<std::string, std::string> with_io_delays(std::map<std::string, std::string> env)
{
    env["LD_PRELOAD"] = IO_DELAYS_LIBRARY;
    const char* asan = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    return env;
}
