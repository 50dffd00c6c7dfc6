// The game-in-progress check and the recovery dialogue, all under the lock
// "DVPERM" so that two starts under one name never decide at once.
//
// On this host a running game holds a lock on its level-0 file rather than
// keeping others from opening it: a file that opens but cannot be locked is
// one that another game holds, and counts as access denied.
#include "sys/windows/game_in_progress.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/commands/input.h"
#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "core/frame/stored_fields.h"
#include "core/frame/text_compare.h"
#include "core/options/crash_recovery.h"
#include "core/options/file_names.h"
#include "core/options/level_files.h"
#include "core/options/lock_files.h"
#include "platform/host_files.h"
#include "platform/host_process.h"
#include "sys/windows/game_main.h"
#include "sys/windows/program_hooks.h"
#include "sys/windows/system_layer.h"

namespace {

constexpr const char* permission_lock = "DVPERM";
constexpr int highest_level_file = 513;

bool live_port_begins(const char* prefix)
{
    return live_port.name && compare_nocase_n(live_port.name, prefix, std::strlen(prefix)) == 0;
}

std::string level_file_full_name(int ledger)
{
    build_level_name(lock_name, sizeof lock_name, ledger);
    return fqname(lock_name, LEVELPREFIX, 0);
}

enum class level0_probe { missing, held_elsewhere, other_error, free };

// Whether the old game's level-0 file is there and whether a running game
// holds it; the probe's own lock goes with its descriptor.
level0_probe probe_level0(const std::string& full_name, int* error)
{
    int fd = host_open(full_name, host_open_mode::read);
    if (fd < 0) {
        *error = errno;
        if (errno == ENOENT)
            return level0_probe::missing;
        return errno == EACCES || errno == EPERM ? level0_probe::held_elsewhere : level0_probe::other_error;
    }
    const bool free = host_lock_file(fd, false);
    host_close(fd);
    return free ? level0_probe::free : level0_probe::held_elsewhere;
}

// What is printed right before the program ends must outlive the game's
// screen: the windows go first, and the text lands on the terminal's own.
void take_windows_down()
{
    // The console is up from its start on, before any window is.
    if ((windows_up || live_port_begins("tty")) && live_port.exit_dvwindows)
        live_port.exit_dvwindows(nullptr);
    windows_up = false;
}

[[noreturn]] void refuse_locked_files(const std::string& full_name)
{
    std::string text = "\nThere are files from a game in progress under your name.";
    text += "\nThe files are locked or inaccessible.";
    text += " Is the other game still running?\n";
    char line[512];
    if (full_name.size() < 496 - text.size()) {
        std::snprintf(line, sizeof line, "Cannot open %s", full_name.c_str());
        text += line;
    }
    text += "\n";
    release_file_lock(permission_lock);
    take_windows_down();
    live_port.raw_print(text.c_str());
    program_exit(1);
}

// A fresh level-0 file holding this process's id.
void create_level0_file(const std::string& full_name)
{
    char reason[160] = "";
    const int fd = level_file_create(0, reason, sizeof reason);
    const int error = errno;
    release_file_lock(permission_lock);
    if (fd < 0) {
        char text[1024];
        std::snprintf(text, sizeof text, "cannot creat file (%s.)\n%s\n%s\"%s\" exists?\n", full_name.c_str(),
                      std::strerror(error), " Are you sure that the directory",
                      prefix_dirs[LEVELPREFIX] ? prefix_dirs[LEVELPREFIX] : "");
        live_port.raw_print(text);
        return;
    }
    if (!write_own_process_id(fd))
        fatal_error_exit("cannot write lock (%s)", full_name.c_str());
    if (level_file_close(fd) != 0)
        fatal_error_exit("cannot close lock (%s)", full_name.c_str());
}

// The answers typed at the dialogue: y/n letters with the last one kept,
// ended by a line end or 0. Echoes through the live raw printer when asked.
char read_answer(bool echo)
{
    char answer = 'n';
    bool typed = false;
    for (;;) {
        const int key = live_port.dvgetch();
        if (key == 0 || key == '\n' || key == '\r')
            return answer;
        if (typed && echo)
            live_port.raw_print("\b \b");
        typed = false;
        answer = 'n';
        if (key == 'y' || key == 'n' || key == 'Y' || key == 'N') {
            answer = static_cast<char>(key);
            typed = true;
            if (echo) {
                const char shown[2] = {answer, '\0'};
                live_port.raw_print(shown);
            }
        }
    }
}

int dialogue_result(int stage, char answer)
{
    if (stage == 2)
        return answer == 'n' || answer == 'N' ? 0 : -1;
    return 1;
}

} // namespace

int ask_recover_in_console()
{
    const port_procs kept = live_port;
    if (!live_port_begins("safe-startup"))
        live_port = *get_safe_port_record(2);
    live_port.dvgetch = console_key_read;

    live_port.raw_print("\n\n\n\n\n");
    live_port.raw_print("There are files from a game in progress under your name. ");
    live_port.raw_print("Recover? [yn] ");
    int stage = 1;
    char answer = read_answer(true);
    if (answer == 'n' || answer == 'N') {
        live_port.raw_print("\n\nAre you sure you wish to destroy the old game rather than try to\n");
        live_port.raw_print("recover it? [yn] ");
        stage = 2;
        answer = read_answer(true);
    }
    if (kept.name) {
        live_port = kept;
        redraw_console();
    }
    return dialogue_result(stage, answer);
}

int ask_recover()
{
    const bool dialogue_port = live_port_begins("mswin") || live_port_begins("curses");
    int stage = 1;
    char answer = 'n';
    if (windows_up || live_port_begins("curses"))
        answer = ask_choice("There are files from a game in progress under your name. Recover?", "yn", 'n');
    else
        live_port.raw_print("There are files from a game in progress under your name. Recover? [yn]");
    for (;;) {
        if (!dialogue_port)
            answer = read_answer(false);
        if (stage == 1 && (answer == 'n' || answer == 'N')) {
            answer = ask_choice("Are you sure you wish to destroy the old game, rather than try to recover it? [yn] ",
                                "yn", 'n');
            stage = 2;
            if (dialogue_port)
                break;
            answer = 'n';
            continue;
        }
        break;
    }
    return dialogue_result(stage, answer);
}

bool erase_old_game_files()
{
    for (int ledger = 1; ledger <= highest_level_file; ++ledger)
        host_remove(level_file_full_name(ledger));
    const std::string level0 = level_file_full_name(0);
    release_level0_file();
    return host_remove(level0);
}

bool write_own_process_id(int fd)
{
    field_writer out;
    out.u32(static_cast<std::uint32_t>(host_process_id()));
    return out.write_to(fd);
}

int check_game_in_progress()
{
    const bool console = live_port_begins("tty");
    if (!acquire_file_lock(permission_lock, LOCKPREFIX, 10)) {
        live_port.wait_synch();
        fatal_error_exit("%s", "Quitting.");
    }
    const std::string full_name = level_file_full_name(0);

    int error = 0;
    switch (probe_level0(full_name, &error)) {
    case level0_probe::missing:
        create_level0_file(full_name);
        return 1;
    case level0_probe::held_elsewhere:
        refuse_locked_files(full_name);
    case level0_probe::other_error:
        fatal_error_exit("Bad directory or name: %s\n%s\n", full_name.c_str(), std::strerror(error));
    case level0_probe::free:
        break;
    }

    const int choice = console ? ask_recover_in_console() : ask_recover();
    const char* chosen = choice == -1  ? "destroy the old game and start a new one"
                         : choice == 1 ? "recover the old game"
                                       : "not start a new game";
    if (console)
        clear_screen();
    char text[128];
    std::snprintf(text, sizeof text, "You chose to %s.", chosen);
    if (choice == 0)
        take_windows_down();
    live_port.raw_print(text);

    switch (choice) {
    case 1:
        // A failed recovery leaves every old file as it was: a new game
        // started over them would lose the crashed one for good.
        if (!recover_crashed_game()) {
            release_file_lock(permission_lock);
            take_windows_down();
            live_port.raw_print("Couldn't recover the old game.");
            program_exit(1);
        }
        break;
    case -1:
        if (!erase_old_game_files()) {
            release_file_lock(permission_lock);
            take_windows_down();
            live_port.raw_print("Couldn't destroy the old game.");
            return 0;
        }
        if (console)
            clear_screen();
        break;
    default:
        release_file_lock(permission_lock);
        return 0;
    }
    create_level0_file(full_name);
    return 1;
}
