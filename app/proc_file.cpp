#include "app/proc_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Kept for the thread's life (the main thread reads the counters, the worker
// the memory figures), one file at a time: a buffer taken from the heap for
// each read was often fresh pages, as the heap shrinks when it is freed, and
// the kernel's write into them counted as this program's own page faults.
thread_local char read_buffer[64 * 1024];

// Opened without blocking: a FIFO bound over a /proc file reads as empty at
// once, with or without a writer, instead of holding the reading thread.
FILE* open_for_reading(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    FILE* file = fdopen(fd, "r");
    if (!file)
        ::close(fd);
    return file;
}

} // namespace

ProcFile::ProcFile(const char* path) : file_(open_for_reading(path))
{
    if (file_)
        std::setvbuf(file_, read_buffer, _IOFBF, sizeof read_buffer);
}

ProcFile::~ProcFile()
{
    if (file_)
        std::fclose(file_);
}

int ProcFile::next_byte()
{
    if (examined_ >= read_limit)
        return EOF;
    ++examined_;
    return getc_unlocked(file_);
}

bool ProcFile::read_line(char* buf, size_t size)
{
    if (!file_)
        return false;
    size_t n = 0;
    int c = EOF;
    while (n + 1 < size && (c = next_byte()) != EOF) {
        buf[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buf[n] = '\0';
    if (n == 0)
        return false;
    if (n + 1 == size && c != '\n')
        while ((c = next_byte()) != EOF && c != '\n') {
        }
    return true;
}
