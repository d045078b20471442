#pragma once

#include <cstddef>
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

    bool is_open() const { return file_ != nullptr; }

    // The next line into buf as fgets reads it (at most size - 1 bytes, up to
    // and including its newline); the rest of a longer line is skipped, so no
    // piece from its middle is ever read as a line of its own. False at the end
    // of the file, or once read_limit bytes have been examined.
    bool read_line(char* buf, size_t size);

    // The kernel's files are under 10 KB; a file that never ends (/dev/zero
    // bound over one) is read this far and then taken as ended.
    static constexpr size_t read_limit = 1024 * 1024;

private:
    int next_byte();

    FILE* file_ = nullptr;
    size_t examined_ = 0;
};
