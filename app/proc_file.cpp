#include "app/proc_file.h"

namespace {

// Kept for the thread's life (the main thread reads the counters, the worker
// the memory figures), one file at a time: a buffer taken from the heap for
// each read was often fresh pages, as the heap shrinks when it is freed, and
// the kernel's write into them counted as this program's own page faults.
thread_local char read_buffer[64 * 1024];

} // namespace

ProcFile::ProcFile(const char* path) : file_(std::fopen(path, "r"))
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
