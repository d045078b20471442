/*
 * Runs a program as a child and collects its output through two temporary files: start forks and
 * redirects, wait polls until the child is reaped, and the status queries decode what waitpid
 * stored. Until wait has returned true, exited and signalled are both false and their codes read
 * -1 and 0. The output files can be read at any time after start and last until the destructor.
 */
#include "tests/harness/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string temp_file(const char* tag)
{
    std::string path = std::string("/tmp/fwtest-") + tag + "-XXXXXX";
    // mkstemp fills in the X's in place and creates the file, so the child can open it by name
    // without O_CREAT.
    int fd = mkstemp(path.data());
    if (fd >= 0)
        close(fd);
    return path;
}

} // namespace

ChildProcess::~ChildProcess()
{
    // Once reaped, the pid may belong to another process, so only an unfinished child is killed;
    // the waitpid after it leaves no zombie.
    if (pid_ > 0 && !finished_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (!out_path_.empty())
        unlink(out_path_.c_str());
    if (!err_path_.empty())
        unlink(err_path_.c_str());
}

bool ChildProcess::start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                         const std::vector<std::string>& unset_env)
{
    out_path_ = temp_file("out");
    err_path_ = temp_file("err");
    pid_ = fork();
    if (pid_ == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(out_path_.c_str(), O_WRONLY | O_TRUNC);
        int err = open(err_path_.c_str(), O_WRONLY | O_TRUNC);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : unset_env)
            unsetenv(name.c_str());
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffered output copied
        // from the parent by fork, and the failure shows as exit code 127.
        _exit(127);
    }
    return pid_ > 0;
}

bool ChildProcess::wait(double timeout_s)
{
    if (finished_)
        return true;
    return wait_until(timeout_s, [this] {
        if (waitpid(pid_, &status_, WNOHANG) == pid_)
            finished_ = true;
        return finished_;
    });
}

void ChildProcess::signal(int sig)
{
    if (pid_ > 0 && !finished_)
        kill(pid_, sig);
}

bool ChildProcess::exited() const
{
    return finished_ && WIFEXITED(status_);
}
int ChildProcess::exit_code() const
{
    return exited() ? WEXITSTATUS(status_) : -1;
}
bool ChildProcess::signalled() const
{
    return finished_ && WIFSIGNALED(status_);
}
int ChildProcess::term_signal() const
{
    return signalled() ? WTERMSIG(status_) : 0;
}
std::string ChildProcess::out() const
{
    return read_file(out_path_);
}
std::string ChildProcess::err() const
{
    return read_file(err_path_);
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool wait_until(double timeout_s, const std::function<bool()>& pred)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    for (;;) {
        // Testing before the deadline check gives pred one try even with a timeout of 0.
        if (pred())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
