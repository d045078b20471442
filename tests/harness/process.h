#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// A child process with its standard output and error captured in files.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // env: variables to set (an empty value with unset_env lists the ones to remove).
    bool start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
               const std::vector<std::string>& unset_env = {});
    // True when the process ended within the time; its status is then known.
    bool wait(double timeout_s);
    void signal(int sig);
    int pid() const { return pid_; }

    bool exited() const;
    int exit_code() const;
    bool signalled() const;
    int term_signal() const;

    std::string out() const;
    std::string err() const;

private:
    int pid_ = -1;
    int status_ = 0;
    bool finished_ = false;
    std::string out_path_;
    std::string err_path_;
};

std::string read_file(const std::string& path);

// Polls until pred is true or the time is up.
bool wait_until(double timeout_s, const std::function<bool()>& pred);
