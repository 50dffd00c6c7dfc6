// The running process on Linux: its ids, clock, program path and user, the
// environment, the raw standard streams, and the per-user and shared folders
// laid out as the XDG base-directory rules say.
#include "platform/host_process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <pwd.h>
#include <unistd.h>

#include "platform/host_files.h"

namespace {

std::string without_trailing_slashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string home_folder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return without_trailing_slashes(home);
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return without_trailing_slashes(pw->pw_dir);
    return {};
}

// A base-directory variable counts only when it holds an absolute path; a
// relative one is ignored and the default under the home folder is used.
std::string xdg_folder(const char* variable, const char* under_home)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return without_trailing_slashes(value);
    std::string home = home_folder();
    if (home.empty())
        return {};
    return home + "/" + under_home;
}

} // namespace

int host_process_id()
{
    return static_cast<int>(::getpid());
}

void host_sleep_ms(unsigned ms)
{
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

std::uint64_t host_monotonic_ms()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

std::string host_program_path()
{
    std::string buf(256, '\0');
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return {};
        // A result that fills the buffer may have been cut: try a larger one.
        if (static_cast<std::size_t>(n) < buf.size()) {
            buf.resize(static_cast<std::size_t>(n));
            return buf;
        }
        buf.resize(buf.size() * 2);
    }
}

std::string host_program_folder()
{
    std::string path = host_program_path();
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1);
}

std::string host_user_name()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name && pw->pw_name[0])
        return pw->pw_name;
    if (const char* user = std::getenv("USER"))
        return user;
    return {};
}

const char* host_getenv(const char* name)
{
    return name ? std::getenv(name) : nullptr;
}

bool host_setenv(const char* name, const char* value)
{
    return name && value && ::setenv(name, value, 1) == 0;
}

bool host_unsetenv(const char* name)
{
    return name && ::unsetenv(name) == 0;
}

bool host_debugger_attached()
{
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (!status)
        return false;
    bool traced = false;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            traced = std::strtol(line + 10, nullptr, 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return traced;
}

void host_debug_break()
{
    ::raise(SIGTRAP);
}

void host_stdout_write(const char* text, std::size_t n)
{
    while (n > 0) {
        ssize_t done = ::write(STDOUT_FILENO, text, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return; // a closed or broken stream: nothing useful to do with the text
        }
        text += done;
        n -= static_cast<std::size_t>(done);
    }
}

void host_stdout_flush()
{
    // Every write already went to the descriptor; there is no buffer to empty.
}

int host_stdin_getc()
{
    unsigned char c;
    for (;;) {
        ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got == 1)
            return c;
        if (got < 0 && errno == EINTR)
            continue;
        return -1;
    }
}

bool host_stdin_is_terminal()
{
    return ::isatty(STDIN_FILENO) == 1;
}

std::string host_known_folder(host_folder which)
{
    switch (which) {
    case host_folder::data:
        return xdg_folder("XDG_DATA_HOME", ".local/share");
    case host_folder::config:
        return xdg_folder("XDG_CONFIG_HOME", ".config");
    case host_folder::state:
        return xdg_folder("XDG_STATE_HOME", ".local/state");
    case host_folder::shared_games:
        if (const char* shared = std::getenv("YD_SHARED_DIR"); shared && shared[0])
            return without_trailing_slashes(shared);
        if (host_can_write_dir("/var/games"))
            return "/var/games";
        return xdg_folder("XDG_DATA_HOME", ".local/share");
    }
    return {};
}
