#pragma once

#include <cstdio>

// A /proc text file read in one read() call: the kernel rebuilds these files on
// every read, so a small stdio buffer would mix values from several moments.
class ProcFile {
public:
    explicit ProcFile(const char* path);
    ~ProcFile();
    ProcFile(const ProcFile&) = delete;
    ProcFile& operator=(const ProcFile&) = delete;

    FILE* stream() const { return file_; }

private:
    static constexpr size_t buffer_size = 64 * 1024;
    FILE* file_ = nullptr;
    char* buffer_ = nullptr;
};
