/*
 * Decides whether two paths reach one file. Where stat succeeds on both, device and inode numbers
 * settle it. Otherwise each path is reduced to a place, by following the links at its end and then
 * resolving its folder, and the two strings are compared.
 */
#include "toolkit/frame/same_file.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

// Bounds the links followed, as the kernel does.
constexpr int link_limit = 40;

std::string folder_of(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path a chain of links at its end leads to (a link to nothing included).
std::string follow_links(std::string path)
{
    for (int i = 0; i < link_limit; ++i) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        // readlink writes no terminating null, so the string below is built from the returned
        // length.
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t n = readlink(path.c_str(), target.data(), PATH_MAX);
        if (n <= 0)
            return path;
        const std::string to(target.data(), static_cast<size_t>(n));
        // A relative target counts from the folder holding the link: /a/b pointing to c gives
        // /a/c.
        path = to[0] == '/' ? to : folder_of(path) + "/" + to;
    }
    return path;
}

// An absolute path without "." and ".." or repeated slashes, by its text
// alone: for folders that do not exist yet.
std::string lexical(const std::string& path)
{
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        std::vector<char> cwd(PATH_MAX + 1);
        full = std::string(getcwd(cwd.data(), cwd.size()) ? cwd.data() : "") + "/" + full;
    }
    std::vector<std::string> parts;
    std::string::size_type at = 0;
    while (at <= full.size()) {
        std::string::size_type end = full.find('/', at);
        if (end == std::string::npos)
            end = full.size();
        const std::string part = full.substr(at, end - at);
        if (part == "..") {
            // At the root ".." has nothing to take away, so /../x gives /x.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        // After the last part this becomes size + 1, which ends the loop.
        at = end + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    return out.empty() ? "/" : out;
}

std::string place_of(const std::string& path)
{
    const std::string end = follow_links(path);
    // realpath needs its whole argument to exist and the file itself may not, so the folder is
    // resolved alone and the name put back after it. The result is malloc'd, hence the free below.
    char* folder = realpath(folder_of(end).c_str(), nullptr);
    if (!folder)
        return lexical(end);
    const std::string place = std::string(folder) + "/" + name_of(end);
    std::free(folder);
    return place;
}

} // namespace

bool same_file(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    // Hard links share both numbers, so two unrelated names can match here.
    if (stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return place_of(a) == place_of(b);
}
