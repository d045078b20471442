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
