// The order in which the option sources are read at start-up, and the
// finishing steps that need every source read.
#include "core/options/option_startup.h"

#include <cstdlib>
#include <cstring>

#include "core/commands/command_table.h"
#include "core/display/glyphs.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/text_compare.h"
#include "core/options/config_errors.h"
#include "core/options/config_reader.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/objects/objects.h"
#include "core/options/option_parser.h"
#include "core/options/option_tables.h"
#include "core/options/option_values.h"
#include "core/options/options_menu.h"
#include "core/options/system_options.h"
#include "platform/host_process.h"
#include "sys/windows/game_main.h"

namespace {

// A name the options variable gives as a file: "/path", "\path" or "@name".
bool names_a_file(const char* value)
{
    // Only the first byte decides, so an empty value meets its terminator and gives false; value
    // must not be null.
    return value[0] == '/' || value[0] == '\\' || value[0] == '@';
}

void read_default_user_file()
{
    config_error_begin(true, nullptr, false);
    read_configuration_file(nullptr, config_source_user);
    config_error_end();
}

} // namespace

void options_startup()
{
    option_defaults();
    require_sysconf();
    config_error_begin(true, "sysconf", false);
    // config_error_end() is reached here only when the read failed, and it closes the collection
    // even if sysconf_errors_not_fatal then keeps the program running. After a successful read the
    // collection is still open, so the call below has to close it.
    if (!read_configuration_file("sysconf", config_source_system) && config_error_end() > 0 &&
        !sysconf_errors_not_fatal)
        terminate_game(1);
    // Harmless when the collection was closed above.
    config_error_end();
    read_env_options();
}

void option_defaults()
{
    reset_key_layout(true);
    seed_rng_stream(rn2);
    seed_rng_stream(rn2_display);
    set_duplicate_tracking(false);
    for (int i = 0; i < boolean_option_count; ++i) {
        if (option_has_flag(boolean_options[i]))
            set_option_flag(boolean_options[i], boolean_options[i].default_on);
    }
    game_flags.scores_own = false;
    game_flags.scores_top = 3;
    game_flags.scores_around = 2;
    game_flags.confirm_actions = 0x20;
    game_flags.pile_limit = 5;
    game_flags.runmode = 1;
    iflags.msghistory = 20;
    iflags.msg_window = 's';
    iflags.whatis_coord = 'n';
    iflags.menu_headings = 7;
    game_flags.initial_role = -1;
    game_flags.initial_race = -1;
    game_flags.initial_gender = -1;
    game_flags.initial_alignment = -1;

    clear_primary_overrides();
    clear_rogue_overrides();
    init_symbol_sets();
    for (int level = 0; level < 6; ++level)
        set_warning_symbol(level, static_cast<unsigned char>('0' + level));
    iflags.mines_prize = 442;
    iflags.soko_prize1 = 194;
    iflags.soko_prize2 = 185;

    // A fresh record supplies the starting values of two arrays; copying just these members leaves
    // the fields set above alone.
    const game_flags_record fresh{};
    std::memcpy(game_flags.pack_class_order, fresh.pack_class_order, sizeof fresh.pack_class_order);
    std::memset(game_flags.pickup_types, 0, sizeof game_flags.pickup_types);
    game_flags.pickup_burden = 2;
    game_flags.sortloot = 'l';
    std::memcpy(game_flags.disclosure_answers, fresh.disclosure_answers,
                sizeof fresh.disclosure_answers);

    set_shown_symbols(0);
    load_rogue_defaults();
    game_flags.menustyle = 2;
    iflags.align_message = 3;
    iflags.align_status = 4;
    iflags.statuslines = 2;
    iflags.windowborders = 2;
    // Only the text is set here. read_env_options registers the fruit after its sources are read,
    // so a name chosen there has replaced this one by then.
    copy_option_value(user_fruit_name, "ねばねばカビ", sizeof user_fruit_name);
}

void read_env_options()
{
    // The second variable is asked only when the first lookup gives null, so a first value that is
    // present but empty still shuts it out.
    const char* value = host_getenv("DELVORAOPTIONS");
    if (!value)
        value = host_getenv("VORNOPTIONS");
    if (value && names_a_file(value)) {
        const char* name = value[0] == '@' ? value + 1 : value;
        // A longer name is not taken at all, and then no user file is read.
        if (std::strlen(name) < 128) {
            config_error_begin(true, name, true);
            read_configuration_file(name, config_source_user);
            config_error_end();
        }
    } else {
        read_default_user_file();
        // A variable set to nothing holds no statement to complain about.
        if (value && *value) {
            // The whole value is parsed however long: only each statement
            // between its commas is bounded.
            const std::size_t length = std::strlen(value);
            // The parser cuts its text in place, so it gets a private copy with room for the
            // terminator: a value of 20 bytes needs 21. The copy is freed right after the parse,
            // so no pointer into it may be kept.
            char* text = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length + 1)));
            std::memcpy(text, value, length + 1);
            config_error_begin(false, "DELVORAOPTIONS", false);
            parse_option_text(text, true, false);
            config_error_end();
            std::free(text);
        }
    }

    add_fruit_name(user_fruit_name, nullptr);

    const unsigned char boulder =
        other_symbol_of(other_boulder, hero_on_rogue_level() ? symset_rogue : symset_primary);
    if (boulder != 0)
        shown_symbols[symbol_boulder] = boulder;
    apply_dark_room_option();

    // Twelve bytes are compared, the full length of "safe-startup", so a longer port name
    // beginning with it also skips the check below.
    if (live_port.name && compare_nocase_n(live_port.name, "safe-startup", 12) == 0)
        return;
    // This has to wait until the sources are read, since they may turn highlighting on; a port
    // without bit 0x8 in caps2 has it forced back to 0.
    if (iflags.statushilites != 0 && !port_supports_option2("statushilites")) {
        raw_print_fmt("Status highlighting not supported for %s interface.",
                      live_port.name ? live_port.name : "");
        iflags.statushilites = 0;
    }
}

void apply_play_mode()
{
    if (!game_flags.debug_mode)
        return;
    // The comparison is exact and case-sensitive: "wizard" keeps debug mode and clears explore
    // mode, while "Wizard" loses debug mode and gets explore mode instead.
    if (std::strcmp(player_name, "wizard") != 0)
        game_flags.debug_mode = false;
    game_flags.explore_mode = !game_flags.debug_mode;
    iflags.deferred_explore_mode = false;
}

void apply_dark_room_option()
{
    const int stone = glyph_cmap_first + S_stone;
    const int room = glyph_cmap_first + S_room;
    const int dark = glyph_cmap_first + S_darkroom;
    const bool rogue = hero_on_rogue_level();
    const bool mark_dark = game_flags.dark_room && iflags.color && !rogue;
    for (int x = 0; x < MAP_COLUMNS; ++x) {
        for (int y = 0; y < MAP_ROWS; ++y) {
            map_cell& cell = level.levl[x][y];
            if (!mark_dark) {
                if (cell.glyph == dark)
                    cell.glyph = cell.was_lit ? room : stone;
            } else if (cell.seenv != 0 && !in_sight(x, y)) {
                // The two branches undo each other: a lit room cell goes from room to dark and
                // back to room, an unlit one from stone to dark and back to stone. was_lit is what
                // tells them apart on the way back.
                if ((cell.glyph == room && cell.was_lit) || (cell.glyph == stone && cell.typ == ROOM))
                    cell.glyph = dark;
            }
        }
    }
    // The dark symbol is a copy, so a later change to the symbol of S_room or S_stone calls for
    // another run of this function.
    const bool dark_shown = game_flags.dark_room && iflags.color;
    shown_symbols[S_darkroom] = shown_symbols[dark_shown ? S_room : S_stone];
}

const char* getenv_bounded(const char* name)
{
    const char* value = host_getenv(name);
    // Exactly 128 bytes still pass, so a caller copying the value needs 129 with the terminator.
    if (!value || std::strlen(value) > 128)
        return nullptr;
    return value;
}
