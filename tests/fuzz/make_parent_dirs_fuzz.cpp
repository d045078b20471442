// make_parent_dirs with mkdir intercepted: the directories it would create,
// against the rule (each prefix ending before a "/" and the whole prefix before
// the last "/", except empty ones and "."). Nothing is created.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_input.h"
#include "toolkit/frame/event_log.h"

namespace {

std::vector<std::string> made;

std::vector<std::string> reference_dirs(const std::string& path)
{
    std::vector<std::string> dirs;
    const std::string::size_type last = path.rfind('/');
    if (last == std::string::npos || last == 0)
        return dirs;
    for (std::string::size_type i = 0; i <= last; ++i) {
        if (i != last && path[i] != '/')
            continue;
        std::string dir = path.substr(0, i);
        // Every "/" of the prefix stays as it is, so "a//b" asks for "a/" too;
        // mkdir sees the path as a C string.
        if (!dir.empty() && dir != ".")
            dirs.push_back(dir.c_str());
    }
    return dirs;
}

} // namespace

extern "C" int mkdir(const char* path, mode_t)
{
    made.push_back(path);
    return -1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path(reinterpret_cast<const char*>(data), size);
    made.clear();
    make_parent_dirs(path);
    FUZZ_CHECK(made == reference_dirs(path));
    return 0;
}
