#include "toolkit/frame/event_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "toolkit/frame/bounded_write.h"
#include "toolkit/frame/stop_signal.h"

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
// with ENXIO instead). The descriptor stays non-blocking: every write waits on
// it with poll, so a reader that stops reading cannot hold a stop.
int open_for_append(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
}

// Another program starting on the same log, or one that emptied it, cannot
// slip a second header between the check and the write. Where flock is not
// supported, the step goes unguarded.
class FileLock {
public:
    explicit FileLock(int fd) : fd_(fd) { flock(fd_, LOCK_EX); }
    ~FileLock() { flock(fd_, LOCK_UN); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

// A regular file of size 0: a FIFO's or a device's size is always 0.
bool empty_regular_file(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

// An existing file whose first line is another header: the error says both.
bool refuse_other_header(const ExistingFile& existing, const std::string& expected, const std::string& path,
                         std::string& error)
{
    if (!existing.has_first_line || existing.first_line == expected)
        return false;
    error = "logging file " + path + " exists with different header '" + existing.first_line + "', expected '" +
            expected + "'; refusing to append/truncate";
    return true;
}

// The shutdown row waits this long for a log that cannot take it, on the log
// alone: the wake pipe stays readable after a stop.
constexpr double shutdown_wait_s = 1.0;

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
    const int out = open_for_append(log_path);
    if (out < 0) {
        const int why = errno;
        // A file that can be read but not written is refused for its header first.
        if (!refuse_other_header(inspect_existing(log_path), header(), log_path, error))
            error = "cannot open logging file " + log_path + ": " + std::strerror(why);
        return false;
    }
    // The check, the open and the header are one step: one header, whoever wins.
    bool taken = false;
    {
        FileLock lock(out);
        taken = take_checked(out, log_path, error);
    }
    if (!taken)
        ::close(out);
    return taken;
}

bool EventLog::take_checked(int out, const std::string& log_path, std::string& error)
{
    const ExistingFile existing = inspect_existing(log_path);
    if (refuse_other_header(existing, header(), log_path, error))
        return false;
    fd = out;
    path = log_path;
    closed = false;
    needs_newline = existing.ends_unterminated;
    if (!existing.has_first_line)
        write_line(header() + "\n", RowWait{wake_pipe[0], -1});
    return true;
}

// One whole line; a line cut short is finished by the newline that starts the
// next. Returns the bytes written, a leading newline included.
size_t EventLog::write_line(const std::string& line, const RowWait& wait)
{
    const std::string text = needs_newline ? "\n" + line : line;
    int err = 0;
    const size_t written = write_bounded(fd, text.data(), text.size(), wait.wake_fd, wait.timeout_s, err);
    if (written > 0)
        needs_newline = text[written - 1] != '\n';
    if (written == text.size())
        return written;
    rows_lost = true;
    if (!write_error_reported)
        std::fprintf(stderr, "error: cannot write logging file %s: %s\n", path.c_str(), std::strerror(err));
    write_error_reported = true;
    return written;
}

// A regular file emptied by another process (rotation by copy and truncate)
// gets its header again before the next row, so the next run accepts it.
void EventLog::restore_header_if_emptied(const RowWait& wait)
{
    if (!empty_regular_file(fd))
        return;
    FileLock lock(fd);
    if (!empty_regular_file(fd))
        return;
    needs_newline = false;
    write_line(header() + "\n", wait);
}

// A row that landed at the start of the file: it was emptied after the check
// above and before the row (the file's offset, after an append, is where the
// row ends). A file that still holds only that row gets it again behind the
// header; one that holds more is another writer's too, and stays as it is.
void EventLog::put_header_before_lone_row(const std::string& row, size_t written, const RowWait& wait)
{
    if (written == 0 || lseek(fd, 0, SEEK_CUR) != static_cast<off_t>(written))
        return;
    FileLock lock(fd);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != static_cast<off_t>(written) ||
        ftruncate(fd, 0) != 0)
        return;
    needs_newline = false;
    write_line(header() + "\n" + row, wait);
}

void EventLog::write_row(const std::vector<std::string>& values, const std::string& event, const RowWait& wait)
{
    if (fd < 0)
        return;
    restore_header_if_emptied(wait);
    std::string row = utc_timestamp() + "," + app_name + "," + event;
    for (size_t i = 0; i < columns.size(); ++i)
        row += "," + (i < values.size() ? values[i] : std::string());
    row += "\n";
    put_header_before_lone_row(row, write_line(row, wait), wait);
}

void EventLog::append(const std::vector<std::string>& values, const std::string& event)
{
    write_row(values, event, RowWait{wake_pipe[0], -1});
}

void EventLog::close_with_shutdown_row()
{
    if (fd < 0 || closed)
        return;
    write_row({}, "shutdown", RowWait{-1, shutdown_wait_s});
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
