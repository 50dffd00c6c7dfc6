// Child processes on POSIX: fork and exec with the environment changed in
// the child only, output read through a pipe or the master side of a
// pseudo-terminal, and the end taken with wait4 so that the child's peak
// resident memory comes with it.
#include "platform/host_child.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// <chrono> cannot be compiled to the game's code page: the monotonic clock
// is read directly.
double now_ms()
{
    timespec t = {};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ms_since(double start)
{
    return now_ms() - start;
}

// In the child, after fork: never returns.
[[noreturn]] void exec_child(const std::string& program, const host_child_options& options)
{
    for (const auto& [name, value] : options.environment) {
        if (value == host_child_unset)
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : options.args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

pid_t start_on_pipe(const std::string& program, const host_child_options& options, int* out_fd)
{
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null_fd = ::open("/dev/null", O_RDONLY);
        ::dup2(null_fd, STDIN_FILENO);
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::dup2(pipe_fds[1], STDERR_FILENO);
        // No controlling terminal: the child cannot reach the one of its parent.
        ::setsid();
        exec_child(program, options);
    }
    ::close(pipe_fds[1]);
    if (pid < 0) {
        ::close(pipe_fds[0]);
        return -1;
    }
    *out_fd = pipe_fds[0];
    return pid;
}

pid_t start_on_terminal(const std::string& program, const host_child_options& options, int* out_fd)
{
    struct winsize size = {};
    size.ws_col = static_cast<unsigned short>(options.columns);
    size.ws_row = static_cast<unsigned short>(options.rows);
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0)
        exec_child(program, options);
    if (pid < 0)
        return -1;
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    *out_fd = master;
    return pid;
}

} // namespace

host_child_result host_run_child(const std::string& program, const host_child_options& options)
{
    host_child_result result;
    int fd = -1;
    const double start = now_ms();
    const pid_t pid = options.terminal ? start_on_terminal(program, options, &fd)
                                       : start_on_pipe(program, options, &fd);
    if (pid < 0)
        return result;
    result.started = true;

    bool stop_sent = false;
    bool killed = false;
    for (;;) {
        const double elapsed = ms_since(start);
        if (elapsed > options.timeout_ms && !killed) {
            ::kill(pid, SIGKILL);
            killed = true;
            result.timed_out = true;
        }
        pollfd p = {fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 50);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0) {
            char block[4096];
            const ssize_t got = ::read(fd, block, sizeof block);
            // The terminal's master reads EIO once the child and every
            // descendant holding the terminal are gone.
            if (got <= 0)
                break;
            // Only the new bytes, and the end of the old that a match may begin in, are searched.
            const std::size_t overlap = options.stop_when_seen.empty() ? 0 : options.stop_when_seen.size() - 1;
            const std::size_t from = result.output.size() > overlap ? result.output.size() - overlap : 0;
            result.output.append(block, static_cast<std::size_t>(got));
            if (!stop_sent && !options.stop_when_seen.empty()
                && result.output.find(options.stop_when_seen, from) != std::string::npos) {
                result.ms_to_seen = ms_since(start);
                ::kill(pid, options.stop_signal);
                stop_sent = true;
            }
        }
        // A child that ended while something else still holds the pipe.
        siginfo_t info = {};
        if (ready == 0 && ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0
            && info.si_pid == pid)
            break;
    }
    ::close(fd);

    int status = 0;
    struct rusage usage = {};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        result.exit_status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    result.peak_resident_kb = usage.ru_maxrss;
    return result;
}
