// The running process and the host around it: ids, time, paths, the user,
// the environment and the standard streams.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

int host_process_id();
void host_sleep_ms(unsigned ms);
// Milliseconds from an arbitrary start, never going back.
std::uint64_t host_monotonic_ms();
// Full path of the running program, or empty when the host cannot tell.
std::string host_program_path();
// Folder of the running program, ending in '/', or empty when the host cannot tell.
std::string host_program_folder();
// The effective user's login name, else $USER, else empty.
std::string host_user_name();
// Null when the variable is not set. The text stays valid until the variable changes.
const char* host_getenv(const char* name);
// Sets or replaces the variable.
bool host_setenv(const char* name, const char* value);
bool host_unsetenv(const char* name);
// True when a tracer (a debugger, strace) is attached to the process.
bool host_debugger_attached();
// Stops in an attached debugger; without one the process ends as on a trap.
void host_debug_break();

// The standard streams, unbuffered by the game's own choice: every write goes out at once.
void host_stdout_write(const char* text, std::size_t n);
void host_stdout_flush();
// One byte from standard input, or -1 at its end.
int host_stdin_getc();
bool host_stdin_is_terminal();

// The per-user folders follow the XDG base-directory rules: the variable when it
// holds an absolute path, else the default under the home folder ($HOME, else
// the user's entry in the password database). A relative value is ignored.
// These are the hosts' general folders: the game adds its own name below them.
enum class host_folder {
    data,          // per-user data: $XDG_DATA_HOME, else ~/.local/share
    config,        // per-user configuration: $XDG_CONFIG_HOME, else ~/.config
    state,         // per-user state, saves and level files: $XDG_STATE_HOME, else ~/.local/state
    // Scores, bones and locks shared by every user of the machine: the setting
    // $YD_SHARED_DIR when it is set and not empty; else /var/games when this
    // program may write there; else the per-user data folder, so that a
    // single-user install still keeps its scores.
    shared_games,
};
// The folder's path without a trailing '/', or empty when it cannot be had.
// The folder is not created here.
std::string host_known_folder(host_folder which);
