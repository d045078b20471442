#include "app/proc_file.h"

#include <cstdlib>

ProcFile::ProcFile(const char* path) : file_(std::fopen(path, "r"))
{
    if (!file_)
        return;
    buffer_ = static_cast<char*>(std::malloc(buffer_size));
    if (buffer_)
        std::setvbuf(file_, buffer_, _IOFBF, buffer_size);
}

ProcFile::~ProcFile()
{
    if (file_)
        std::fclose(file_);
    std::free(buffer_);
}
