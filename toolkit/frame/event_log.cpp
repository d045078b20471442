#include "toolkit/frame/event_log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>

EventLog event_log;
std::mutex log_mutex;

namespace {

// The first line of a regular file without its trailing CR and LF; false when the
// file is missing, empty or not a regular file (a device or FIFO has no header
// to check, and opening a FIFO for reading would block).
bool read_first_line(const std::string& path, std::string& line)
{
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in)
        return false;
    char buf[4096];
    bool got = std::fgets(buf, sizeof buf, in) != nullptr;
    std::fclose(in);
    if (!got)
        return false;
    line = buf;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return true;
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
    std::string first;
    bool has_header = false;
    if (read_first_line(log_path, first)) {
        if (first != header()) {
            error = "logging file " + log_path + " exists with different header '" + first + "', expected '" +
                    header() + "'; refusing to append/truncate";
            return false;
        }
        has_header = true;
    }
    file = std::fopen(log_path.c_str(), "a");
    if (!file) {
        error = "cannot open logging file " + log_path + ": " + std::strerror(errno);
        return false;
    }
    path = log_path;
    closed = false;
    if (!has_header) {
        std::fprintf(file, "%s\n", header().c_str());
        flush_and_check();
    }
    return true;
}

void EventLog::flush_and_check()
{
    if (std::fflush(file) == 0 && !std::ferror(file))
        return;
    int err = errno;
    if (!write_error_reported)
        std::fprintf(stderr, "error: cannot write logging file %s: %s\n", path.c_str(), std::strerror(err));
    write_error_reported = true;
    std::clearerr(file);
}

void EventLog::append(const std::vector<std::string>& values, const std::string& event)
{
    if (!file)
        return;
    std::fprintf(file, "%s,%s,%s", utc_timestamp().c_str(), app_name.c_str(), event.c_str());
    for (size_t i = 0; i < columns.size(); ++i)
        std::fprintf(file, ",%s", i < values.size() ? values[i].c_str() : "");
    std::fprintf(file, "\n");
    flush_and_check();
}

void EventLog::close_with_shutdown_row()
{
    if (!file || closed)
        return;
    append({}, "shutdown");
    std::fclose(file);
    file = nullptr;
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
