/*
 * Gives the fuzz targets an in-memory file that readers can open by path, and a check that prints
 * the failed condition and aborts; code that uses the check includes cstdio and cstdlib itself.
 */
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The fuzzer's bytes as a file the readers can open by path.
class FuzzFile {
public:
    FuzzFile(const uint8_t* data, size_t size)
    {
        fd_ = memfd_create("fuzz", 0);
        size_t done = 0;
        while (fd_ >= 0 && done < size) {
            // write may take fewer bytes than asked, hence the loop.
            ssize_t n = write(fd_, data + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        // Opening this path gives the reader its own offset, starting at 0, although fd_ now
        // stands at the end. It works only while this object lives.
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~FuzzFile() { close(fd_); }
    // A copy would close the same descriptor twice.
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;
    const char* path() const { return path_.c_str(); }

private:
    int fd_ = -1;
    std::string path_;
};

// A crash with the oracle's message: libFuzzer saves the input.
#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            fprintf(stderr, "oracle mismatch: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                               \
            abort();                                                                                                   \
        }                                                                                                              \
    } while (0)
