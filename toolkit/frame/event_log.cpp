#include "toolkit/frame/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

EventLog event_log;
std::mutex log_mutex;

namespace {

// What the header check needs of an existing file.
struct ExistingFile {
    bool has_first_line = false;
    std::string first_line;
    bool ends_unterminated = false;
};

// Reads the first line (as fgets into 4096 bytes) and the last byte of a regular
// file. Opened non-blocking, so a FIFO without a writer cannot hang the start;
// devices and FIFOs have no header to check.
ExistingFile inspect_existing(const std::string& path)
{
    ExistingFile existing;
    int in = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return existing;
    struct stat info {};
    if (fstat(in, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        char buf[4096];
        ssize_t got = pread(in, buf, sizeof buf - 1, 0);
        if (got > 0) {
            buf[got] = '\0';
            if (char* eol = std::strchr(buf, '\n'))
                eol[1] = '\0';
            existing.has_first_line = true;
            existing.first_line = buf;
            while (!existing.first_line.empty() &&
                   (existing.first_line.back() == '\r' || existing.first_line.back() == '\n'))
                existing.first_line.pop_back();
        }
        char last = '\n';
        existing.ends_unterminated = pread(in, &last, 1, info.st_size - 1) == 1 && last != '\n';
    }
    ::close(in);
    return existing;
}

// Opens for appending without blocking on a FIFO that has no reader (that fails
// with ENXIO instead); blocking writes afterwards.
int open_for_append(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Writes as much of text as the file takes; the number of bytes written.
size_t write_all(int fd, const std::string& text, int& err)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        err = n < 0 ? errno : ENOSPC;
        break;
    }
    return done;
}

} // namespace

std::string utc_timestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

void make_parent_dirs(const std::string& path)
{
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return;
    const std::string prefix = path.substr(0, slash);
    std::string dir;
    for (std::string::size_type i = 0; i <= prefix.size(); ++i) {
        if (i < prefix.size() && prefix[i] != '/') {
            dir += prefix[i];
            continue;
        }
        if (!dir.empty() && dir != ".")
            mkdir(dir.c_str(), 0777);
        dir += '/';
    }
}

std::string EventLog::header() const
{
    std::string text = "timestamp,app,event";
    for (const std::string& column : columns)
        text += "," + column;
    return text;
}

bool EventLog::open(const std::string& log_path, const std::string& name, const std::vector<std::string>& cols,
                    std::string& error)
{
    app_name = name;
    columns = cols;
    make_parent_dirs(log_path);
    const ExistingFile existing = inspect_existing(log_path);
    if (existing.has_first_line && existing.first_line != header()) {
        error = "logging file " + log_path + " exists with different header '" + existing.first_line + "', expected '" +
                header() + "'; refusing to append/truncate";
        return false;
    }
    fd = open_for_append(log_path);
    if (fd < 0) {
        error = "cannot open logging file " + log_path + ": " + std::strerror(errno);
        return false;
    }
    path = log_path;
    closed = false;
    needs_newline = existing.ends_unterminated;
    if (!existing.has_first_line)
        write_line(header() + "\n");
    return true;
}

// One whole line; a line cut short is finished by the newline that starts the next.
void EventLog::write_line(const std::string& line)
{
    const std::string text = needs_newline ? "\n" + line : line;
    int err = 0;
    const size_t written = write_all(fd, text, err);
    if (written > 0)
        needs_newline = text[written - 1] != '\n';
    if (written == text.size())
        return;
    rows_lost = true;
    if (!write_error_reported)
        std::fprintf(stderr, "error: cannot write logging file %s: %s\n", path.c_str(), std::strerror(err));
    write_error_reported = true;
}

void EventLog::append(const std::vector<std::string>& values, const std::string& event)
{
    if (fd < 0)
        return;
    std::string row = utc_timestamp() + "," + app_name + "," + event;
    for (size_t i = 0; i < columns.size(); ++i)
        row += "," + (i < values.size() ? values[i] : std::string());
    write_line(row + "\n");
}

void EventLog::close_with_shutdown_row()
{
    if (fd < 0 || closed)
        return;
    append({}, "shutdown");
    ::close(fd);
    fd = -1;
    closed = true;
}

EventLog::~EventLog()
{
    close_with_shutdown_row();
}

void log_shutdown()
{
    std::lock_guard<std::mutex> lock(log_mutex);
    event_log.close_with_shutdown_row();
}

bool log_intact()
{
    std::lock_guard<std::mutex> lock(log_mutex);
    return !event_log.rows_lost;
}
