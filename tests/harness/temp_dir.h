#pragma once

#include <cstdlib>
#include <string>

// A fresh directory under /tmp, removed with its contents at the end of the scope.
class TempDir {
public:
    TempDir()
    {
        char name[] = "/tmp/fwdir-XXXXXX";
        path_ = mkdtemp(name) ? name : "/tmp";
    }
    ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
