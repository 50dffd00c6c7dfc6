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
#include "core/display/status.h"
#include "core/dungeon/dungeon.h"
#include "core/end_game/death.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/stored_fields.h"
#include "core/frame/utilities.h"
#include "core/frame/turn_loop.h"
#include "core/frame/version.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/objects/curse_state.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/level_files.h"
#include "core/options/paniclog.h"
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

namespace {

// The ending texts of the end reasons: the killer's name where the caller
// gave none.
constexpr const char* ending_texts[] = {
    "死んだ", "窒息した", "毒におかされた", "餓死した", "溺死した", "焼死した", "溶岩に溶けた",
    "押し潰された", "石になった", "どろどろに溶けた", "虐殺された", "パニックにおちいった",
    "奇妙な出来事に会った", "抜けた", "脱出した", "昇天した",
};

// The test driver never lets the game end: the hero is put back on his
// feet, now and then with a potion to undo what the death did to him.
void fuzzer_revives_hero(int how)
{
    survive_death(how);
    if (rn2(10) == 0) {
        const int kind = hero.luck > 0 && rn2(3) == 0 ? KIND_WATER : KIND_POT_RESTORE_ABILITY;
        obj* potion = mksobj(kind, true, false);
        make_blessed(potion);
        quaff_effect(potion);
        dealloc_obj(potion);
    }
}

// An amulet of life saving, worn, brings the hero back; true when the death
// is undone.
bool life_saved(int how)
{
    msg_plain("ちょっとまった．．．");
    note_discovery(KIND_AMULET_OF_LIFE_SAVING, true, true);
    msg_your("魔除けは%s！", hero_is_blind() ? "暖かくなりはじめた" : "輝きはじめた");
    if (how == end_choked)
        msg_you("吐いた．．．");
    msg_you("気分がよくなった！");
    msg_plain("魔除けはこなごなにくだけた！");
    if (worn_amulet)
        consume_one_unit(worn_amulet);
    adjust_attr(attr_con, -1, 0);
    survive_death(how);
    if (how == end_genocided) {
        msg_plain("残念ながら，あなたは虐殺されたままだ．．．");
        return false;
    }
    return true;
}

} // namespace

const char* end_reason_text(int how)
{
    if (how < end_died || how > end_ascended)
        return "";
    return ending_texts[how];
}

void end_game(int how)
{
    if (how == end_trickery) {
        if (current_killer.name[0]) {
            write_paniclog("trickery", current_killer.name);
            current_killer.name[0] = '\0';
        }
        if (game_flags.debug_mode) {
            msg_you("とても扱いにくいwizardのようだ．");
            current_killer.format = 0;
            return;
        }
    }

    if (panic_in_progress() || program_state.hangup) {
        game_context.status_refresh_wanted = false;
        game_context.status_redraw_wanted = false;
        iflags.status_time_wanted = false;
    } else {
        game_context.status_refresh_wanted = true;
        game_context.status_redraw_wanted = true;
        refresh_status();
    }

    if (program_state.debug_fuzzer && !panic_in_progress() && how != end_panic) {
        fuzzer_revives_hero(how);
        clear_current_killer();
        return;
    }

    // A test run that panicked keeps the killer's format for an ascension
    // or a genocide.
    const bool fuzzer_in_panic = program_state.debug_fuzzer && panic_in_progress();
    if (!fuzzer_in_panic
        && (how == end_ascended || (how == end_genocided && !current_killer.name[0])))
        current_killer.format = 2;
    else if (!current_killer.name[0] && (how == end_starving || how == end_burning))
        current_killer.format = 1;

    if (!current_killer.name[0] || how >= end_panic)
        copy_killer_name(current_killer.name, end_reason_text(how));

    if (how < end_panic) {
        ++hero.deaths;
        if (hero.hp != 0 || (hero_is_polymorphed() && hero.form_hp != 0)) {
            hero.hp = 0;
            hero.form_hp = 0;
            game_context.status_refresh_wanted = true;
        }
    }

    bool averted = false;
    if (hero.props[prop_life_saving].extrinsic && how <= end_genocided)
        averted = life_saved(how);

    if (!averted && (game_flags.debug_mode || game_flags.explore_mode) && how <= end_genocided
        && !confirm_yes_no((game_flags.confirm_actions & 0x4) != 0, "死んでみる？")) {
        msg_you("死ななかった．");
        // The "did not die" answer, for test drivers that read it.
        last_message_kind = 6;
        survive_death(how);
        averted = true;
    }

    if (averted) {
        clear_current_killer();
        return;
    }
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

void report_trickery(const char* reason)
{
    msg_plain("妙だ，この地図は私が覚えていたものと違う．");
    msg_plain("だれかがここでいかさまをしようとしたようだ．．．");
    msg_plain("このゲームは無効となる．");
    copy_killer_name(current_killer.name, reason);
    end_game(end_trickery);
}
