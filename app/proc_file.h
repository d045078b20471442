#pragma once

#include <cstdio>

// A /proc text file read in one read() call: the kernel rebuilds these files on
// every read, so a small stdio buffer would mix values from several moments.
// One at a time per thread: they share the thread's 64 KiB buffer.
class ProcFile {
public:
    explicit ProcFile(const char* path);
    ~ProcFile();
    ProcFile(const ProcFile&) = delete;
    ProcFile& operator=(const ProcFile&) = delete;

    FILE* stream() const { return file_; }

private:
    FILE* file_ = nullptr;
};
