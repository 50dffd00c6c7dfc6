// The end of a game: the death sequence's entry, the save entry and the
// text tombstone, as far as the frame needs them.
#include "core/end_game/end_game.h"

#include <cstdio>
#include <ctime>

#include "core/commands/command_table.h"
#include "core/frame/port.h"
#include "core/frame/utilities.h"
#include "core/options/file_names.h"
#include "platform/host_files.h"

bool write_save_file()
{
    // No game state can be written yet: report that nothing was saved.
    return false;
}

void text_tombstone(int window, int /*how*/, std::int64_t when)
{
    char line[80];
    live_port.putstr(window, 0, player_name);
    // A finish time the host cannot convert gives a year rather than a
    // crash: the conversion is the checked one.
    std::snprintf(line, sizeof line, "%4ld", date_as_yyyymmdd(when) / 10000);
    live_port.putstr(window, 0, line);
}

void end_game(int /*how*/)
{
    program_state.end_started = true;
    if (windows_up) {
        live_port.exit_dvwindows(nullptr);
        windows_up = false;
    }
    terminate_game(0);
}

// Commands that end or look back on the game: none is built yet.

int quit_command()
{
    return command_not_built();
}

int save_command()
{
    return command_not_built();
}

int vanquished_command()
{
    return command_not_built();
}

void delete_all_level_files()
{
    // No level file is ever written yet.
}

// ---------------------------------------------------------------------------
// The write and read layers: the stored files are written and read at once,
// without buffering. No bones level is ever loaded yet, so the id map is
// always empty.

void save_write_bytes(int fd, const void* buffer, unsigned n)
{
    if (host_write(fd, buffer, n) != static_cast<long>(n))
        panic("cannot write %u bytes to file #%d", n, fd);
}

void restore_read_bytes(int fd, void* buffer, unsigned n)
{
    if (host_read(fd, buffer, n) != static_cast<long>(n))
        panic("Error reading level file.");
}

bool id_map_lookup(std::uint32_t /*old_id*/, std::uint32_t* /*new_id*/)
{
    return false;
}
