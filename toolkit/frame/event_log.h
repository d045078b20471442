#pragma once

#include <mutex>
#include <string>
#include <vector>

// The optional CSV event log: a fixed header, then one row per event, appended.
struct EventLog {
    // Written with write(2), so the bytes that reached the file are known;
    // non-blocking, each write bounded by poll.
    int fd = -1;
    std::string app_name;
    std::vector<std::string> columns;
    bool closed = true;
    std::string path;
    bool write_error_reported = false;
    // The last byte in the file is not a newline: a cut row or an unterminated
    // line before the open. The next row starts with "\n".
    bool needs_newline = false;
    // Some row (or the header) did not reach the file whole.
    bool rows_lost = false;

    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    // Writes the shutdown row when the log is still open (no lock: the process is ending).
    ~EventLog();

    // Opens for appending; an existing file must carry exactly this header.
    bool open(const std::string& path, const std::string& app_name, const std::vector<std::string>& columns,
              std::string& error);

    // One row: UTC time, app name, event, then the values (cut or padded to the
    // columns). A log that cannot take it is waited for until the wake pipe
    // says stop; the row is then lost. The caller holds log_mutex.
    void append(const std::vector<std::string>& values, const std::string& event);

    // "timestamp,app,event" and the columns.
    std::string header() const;

    // Writes the shutdown row and closes the file, when open. A log that
    // cannot take the row is waited for at most a second.
    void close_with_shutdown_row();

private:
    // What a write waits on while the log cannot take it: the wake pipe, or a time.
    struct RowWait {
        int wake_fd;
        double timeout_s;
    };
    // The log opened as out, unless its header is another's; the header when it has none.
    bool take_checked(int out, const std::string& log_path, std::string& error);
    void restore_header_if_emptied(const RowWait& wait);
    void write_row(const std::vector<std::string>& values, const std::string& event, const RowWait& wait);
    void put_header_before_lone_row(const std::string& row, size_t written, const RowWait& wait);
    size_t write_line(const std::string& line, const RowWait& wait);
};

extern EventLog event_log;
extern std::mutex log_mutex;

// The shutdown row under log_mutex; later calls do nothing.
void log_shutdown();

// Creates the missing directories above a file path, ignoring failures.
void make_parent_dirs(const std::string& path);

// The current UTC time as "%Y-%m-%dT%H:%M:%SZ".
std::string utc_timestamp();
