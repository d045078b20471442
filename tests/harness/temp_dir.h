#pragma once

#include <dirent.h>

#include <cstdlib>
#include <string>
#include <vector>

// A fresh directory under /tmp, removed with its contents at the end of the scope.
class TempDir {
public:
    TempDir()
    {
        char name[] = "/tmp/fwdir-XXXXXX";
        path_ = mkdtemp(name) ? name : "/tmp";
    }
    ~TempDir()
    {
        const int removed = std::system(("rm -rf '" + path_ + "'").c_str());
        (void)removed;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The names in a directory, without "." and "..".
inline std::vector<std::string> directory_entries(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}
