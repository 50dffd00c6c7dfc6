// The end of a game: the death sequence's entry, the save entry and the
// text tombstone, as far as the frame needs them.
#include "core/end_game/end_game.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/commands/command_table.h"
#include "core/commands/input.h"
#include "core/dungeon/dungeon.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/stored_fields.h"
#include "core/frame/utilities.h"
#include "core/frame/turn_loop.h"
#include "core/frame/version.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/level_files.h"
#include "core/options/save_files.h"
#include "jp/kanji.h"
#include "platform/host_files.h"
#include "sys/windows/system_layer.h"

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

void end_game(int how)
{
    // Nothing can undo an end yet (no life saving, no debug refusal): every
    // end is real.
    end_game_final(how);
}

int quit_command()
{
    if (program_state.debug_fuzzer)
        return 0;
    if (confirm_yes_no((game_flags.confirm_actions & 0x2) != 0, "本当にやめる？"))
        end_game(end_quit);
    live_port.clear_dvwindow(message_window);
    live_port.curs(map_window, hero.x, hero.y);
    live_port.wait_synch();
    if (multi_count > 0)
        set_multi_count(0);
    if (multi_count == 0) {
        hero.state_bits &= ~state_invulnerable;
        hero.asleep_since = 0;
    }
    return 0;
}

void prscore(int /*argc*/, char** /*argv*/)
{
    // No score file is written yet, so no entry can match: nothing is listed.
}

bool restore_saved_game(int /*fd*/)
{
    // No game state can be read back yet: the restore fails, and start-up
    // goes on with a new game under the same name.
    return false;
}

// Commands that end or look back on the game, as far as they are built.

int save_command()
{
    return command_not_built();
}

int vanquished_command()
{
    return command_not_built();
}

void clean_name_chars(char* name)
{
    if (!name)
        return;
    const bool plain_console = !iflags.eight_bit_tty && live_port.name &&
                               std::strcmp(live_port.name, "tty") == 0;
    for (unsigned char* p = reinterpret_cast<unsigned char*>(name); *p;) {
        // Judging bytes one by one would turn every Japanese name into dots:
        // lead bytes 0x81..0x9F look like control bytes with the high bit set.
        if (sjis_lead_byte(*p) && sjis_trail_byte(p[1])) {
            p += 2;
            continue;
        }
        const unsigned low = *p & 0x7Fu;
        if (low < 32 || low == 127 || sjis_lead_byte(*p))
            *p = '.';
        else if ((*p & 0x80u) && plain_console)
            *p = '_';
        ++p;
    }
}

std::uint8_t level_info[level_info_size] = {};
std::int64_t game_start_time = 0;

void delete_all_level_files()
{
    for (int ledger = max_ledger_number(); ledger >= 0; --ledger)
        level_file_remove(ledger);
}

int check_save_features(int fd, const char* name)
{
    if (!file_is_up_to_date(fd, name))
        return 1;
    std::vector<unsigned char> bytes;
    // A cut record is as good as none: the file cannot be trusted past it.
    if (!read_exact(fd, 12, bytes)) {
        if (name) {
            msg_plain("File \"%s\" is empty during save file feature check?", name);
            live_port.wait_synch();
        }
        return -1;
    }
    field_reader features(bytes.data(), bytes.size());
    // This build reads no compression of any kind.
    constexpr std::uint32_t capability = 0;
    const std::uint32_t unsupported = features.u32() & ~capability;
    if (!(unsupported & 0x7))
        return 0;
    if (name) {
        if (unsupported & 0x4)
            msg_plain("File \"%s\" has incompatible ZEROCOMP compression.", name);
        else if (unsupported & 0x1)
            msg_plain("File \"%s\" lacks required internal compression.", name);
        else
            msg_plain("File \"%s\" has incompatible run-length compression.", name);
        live_port.wait_synch();
    }
    return 2;
}

bool read_player_name(int fd, char* buffer)
{
    constexpr std::size_t name_room = 32;
    buffer[0] = '\0';
    std::vector<unsigned char> bytes;
    if (!read_exact(fd, 4, bytes))
        return false;
    const std::int32_t length = field_reader(bytes.data(), bytes.size()).i32();
    if (length < 0 || length > static_cast<std::int32_t>(name_room))
        return false;
    if (!read_exact(fd, static_cast<std::size_t>(length), bytes))
        return false;
    // The writers store the whole buffer, NUL and all; a full field without
    // one is no name.
    if (length == static_cast<std::int32_t>(name_room) && !std::memchr(bytes.data(), '\0', name_room))
        return false;
    std::memcpy(buffer, bytes.data(), bytes.size());
    if (bytes.size() < name_room)
        buffer[bytes.size()] = '\0';
    return true;
}

void reset_restore_procs()
{
    // No compression of any kind is read: "externalcomp" is the only reader.
    restore_procs.name = "externalcomp";
    restore_procs.read_flags = 0;
    restore_read_init();
}

int choose_saved_game(int /*banner_window*/)
{
    // Saved games cannot be listed yet: always a new character.
    return 0;
}

// ---------------------------------------------------------------------------
// The write and read layers: the stored files are written and read at once,
// without buffering. No bones level is ever loaded yet, so the id map is
// always empty.

save_procs_record save_procs = {"externalcomp"};
restore_procs_record restore_procs = {"externalcomp", 0};

void save_write_bytes(int fd, const void* buffer, unsigned n)
{
    if (host_write(fd, buffer, n) != static_cast<long>(n))
        panic("cannot write %u bytes to file #%d", n, fd);
}

void save_buffer_on(int /*fd*/)
{
}

void save_buffer_off(int /*fd*/)
{
}

void save_flush(int /*fd*/)
{
}

void save_close(int fd)
{
    save_flush(fd);
    save_buffer_off(fd);
    level_file_close(fd);
}

void restore_read_init()
{
}

void restore_failed(int fd)
{
    host_close(fd);
    if (windows_up) {
        live_port.exit_dvwindows(nullptr);
        windows_up = false;
    }
    // A read error may be passing, or a fault of this build: the game is
    // kept for the player rather than lost.
    const std::string kept = keep_save_file_aside();
    raw_print_fmt("The save file is kept as \"%s\".", kept.c_str());
    fatal_error_exit("Error restoring old game.");
}

void restore_read_bytes(int fd, void* buffer, unsigned n)
{
    const long got = host_read(fd, buffer, n);
    if (got == static_cast<long>(n))
        return;
    if (restore_procs.read_flags == 1) {
        restore_procs.read_flags = -1;
        return;
    }
    msg_plain("Read %d instead of %u bytes.", static_cast<int>(got < 0 ? 0 : got), n);
    if (program_state.restoring)
        restore_failed(fd);
    panic("Error reading level file.");
}

bool restore_source_read(void* context, void* buffer, unsigned n)
{
    restore_read_bytes(*static_cast<int*>(context), buffer, n);
    return true;
}

void level_file_refused(int fd, const char* field)
{
    raw_print_fmt("The level file holds a bad %s.", field);
    if (program_state.restoring)
        restore_failed(fd);
    panic("Error reading level file.");
}

bool load_bones()
{
    return false;
}

bool id_map_lookup(std::uint32_t /*old_id*/, std::uint32_t* /*new_id*/)
{
    return false;
}
