/*
 * Gives tests a file path to read from, either to text written under /tmp or to a file in
 * FIXTURE_DIR.
 */
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

// A temporary file holding the given text, removed at the end of the scope.
class FixtureFile {
public:
    explicit FixtureFile(const std::string& text)
    {
        // A writable array, because mkstemp replaces the X's in place; path_ is copied only
        // afterwards.
        char name[] = "/tmp/fwfixture-XXXXXX";
        int fd = mkstemp(name);
        path_ = name;
        if (fd >= 0) {
            FILE* f = fdopen(fd, "w");
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
    ~FixtureFile() { unlink(path_.c_str()); }
    // A copy's destructor would unlink the file while the other object still used it.
    FixtureFile(const FixtureFile&) = delete;
    FixtureFile& operator=(const FixtureFile&) = delete;
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

inline std::string fixture_path(const char* name)
{
    return std::string(FIXTURE_DIR) + "/" + name;
}
