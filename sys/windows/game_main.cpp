// The start-up sequence both programs run, in its fixed order: option
// sources before the command line, the command line before the prefix
// directories are fixed and checked, the data library before the port, the
// port before the player's name, the name before the game's lock, the lock
// before the windows, and the windows before a game is restored or begun.
#include "sys/windows/game_main.h"

#include <cstdlib>
#include <cstring>

#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/display/vision.h"
#include "core/end_game/end_game.h"
#include "core/frame/internal_ports.h"
#include "core/frame/message.h"
#include "core/frame/new_game.h"
#include "core/frame/port.h"
#include "core/frame/text_compare.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/frame/version.h"
#include "core/hero/hero.h"
#include "core/hero/role_choice.h"
#include "core/options/config_errors.h"
#include "core/options/data_library.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/level_files.h"
#include "core/options/option_startup.h"
#include "core/options/save_files.h"
#include "core/options/system_options.h"
#include "platform/host_files.h"
#include "platform/host_process.h"
#include "sys/windows/command_line.h"
#include "sys/windows/game_in_progress.h"
#include "sys/windows/program_hooks.h"
#include "sys/windows/system_layer.h"
#include "sys/windows/user_folders.h"

const char* program_name = "Delvora";
bool port_choice_fixed = false;
bool port_choice_deferred = false;
char requested_port_type[15];
bool sysconf_errors_not_fatal = false;

namespace {

// The window type before a port is chosen; the console program starts
// under its own name and ends up with "tty".
char default_port_type[16] = "mswin";

bool live_port_is(const char* name)
{
    return live_port.name && std::strcmp(live_port.name, name) == 0;
}

[[noreturn]] void refuse_data_library()
{
    msg_plain("%s\n%s\n%s\n%s\n\n", banner_line(0), banner_line(1), banner_line(2), banner_line(3));
    const char* name = archive_file_name();
    msg_plain("Delvora was unable to open the required file \"%s\"", name);
    if (file_present(fqname(name, DATAPREFIX, 0)))
        msg_plain("%s", "\nAre you perhaps trying to run Delvora within a zip utility?");
    fatal_error_exit("%s", "dlb_init failure.");
}

void choose_window_port()
{
    const char* type = default_port_type;
    if (!port_choice_fixed) {
        std::strcpy(default_port_type, "tty");
        type = port_choice_deferred && requested_port_type[0] ? requested_port_type : "tty";
    }
    choose_port(type);
}

void create_own_level0_file()
{
    const int fd = level_file_create(0);
    if (fd < 0) {
        live_port.raw_print("Cannot create lock file");
        return;
    }
    write_own_process_id(fd);
    level_file_close(fd);
}

void announce_explore_mode()
{
    if (game_flags.explore_mode)
        msg_plain("%s%s", "あなたは", "are in non-scoring discovery mode.");
}

// A save file that restores resumes the game; in explore or debug mode the
// player may keep the file.
bool restore_from_save_file()
{
    const int fd = open_saved_game();
    if (fd < 0)
        return false;
    if (iflags.news) {
        live_port.display_file("news", false);
        iflags.news = false;
    }
    msg_plain("%s", "Restoring save file...");
    live_port.mark_synch();
    if (!restore_saved_game(fd)) {
        host_close(fd);
        return false;
    }
    announce_explore_mode();
    if (game_flags.explore_mode || game_flags.debug_mode) {
        if (ask_choice("Do you want to keep the save file?", "yn", 'n') == 'n')
            save_file_remove();
        else
            compress_file_hook(fqname(save_file_name, SAVEPREFIX, 0));
    }
    return true;
}

} // namespace

void game_main(int argc, char** argv)
{
    install_safe_startup_port();
    sysconf_defaults();
    program_name = "Delvora";
    set_default_prefixes();
    pause_at_exit = started_by_gui_entry || host_debugger_attached();
    check_score_file();
    port_choice_deferred = true;
    install_system_templates();
    options_startup();
    prefix_fixed[TROUBLEPREFIX] = true;
    install_user_template();
    process_command_line(argc, argv);
    if (config_errors_counted() > 0) {
        live_port.raw_print("Exiting.");
        program_exit(1);
    }

    for (bool& fixed : prefix_fixed)
        fixed = true;
    char failing[512];
    if (!validate_prefixes(failing, sizeof failing)) {
        raw_print_fmt("Some invalid directory locations were specified:\n\t%s\n", failing);
        program_exit(1);
    }
    install_documents();

    if (argc >= 1 && compare_nocase(default_port_type, "mswin") == 0
        && (find_substring_nocase(argv[0], "YdelvoraW") || started_by_gui_entry))
        port_choice_fixed = true;
    if (!dlb_init())
        refuse_data_library();
    choose_window_port();

    hero.hp = 1;
    hero.x = 0;
    const bool console_port = live_port_is("tty");
    if (console_port)
        console_start();
    // The graphical port draws each square's background beneath its glyph.
    bkglyph_flag = live_port.name && compare_nocase_n(live_port.name, "mswin", 5) == 0;
    if (console_port)
        console_init();
    live_port.init_dvwindows(&argc, argv);
    if (console_port)
        set_console_mouse_mode();

    split_name_suffixes();
    apply_play_mode();
    // Without '.': the level and bones names put their extension after the
    // last one.
    build_lock_name();
    if (!check_game_in_progress())
        program_exit(0);
    create_own_level0_file();

    init_vision();
    create_standing_windows();

    bool resumed = restore_from_save_file();
    if (!resumed) {
        if (!hero_name_changed)
            live_port.player_selection();
        // Renamed during the selection: the new name may have a saved game.
        if (hero_name_changed)
            resumed = restore_from_save_file();
    }
    if (!resumed) {
        start_new_game();
        announce_explore_mode();
    }
    turn_loop(resumed);
}

void program_exit(int code)
{
    if (!started_by_gui_entry) {
        live_port = *get_safe_port_record(1);
        live_port.dvgetch = console_key_read;
    }
    if (pause_at_exit)
        live_port.wait_synch();
    std::exit(code);
}
