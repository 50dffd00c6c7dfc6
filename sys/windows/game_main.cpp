// The start-up sequence both programs run.
#include "sys/windows/game_main.h"

#include <cstdlib>
#include <cstring>

#include "core/display/display.h"
#include "core/frame/internal_ports.h"
#include "core/frame/message.h"
#include "core/frame/new_game.h"
#include "core/frame/port.h"
#include "core/frame/text_compare.h"
#include "platform/host_process.h"
#include "sys/windows/program_hooks.h"
#include "sys/windows/system_layer.h"

const char* program_name = "Delvora";
bool port_choice_fixed = false;
bool port_choice_deferred = false;
char requested_port_type[15];
bool sysconf_errors_not_fatal = false;

void game_main(int argc, char** argv)
{
    install_safe_startup_port();
    pause_at_exit = started_by_gui_entry || host_debugger_attached();

    choose_port("tty");
    bool console_port = live_port.name && std::strcmp(live_port.name, "tty") == 0;
    if (console_port)
        console_start();
    // The graphical port draws each square's background beneath its glyph.
    bkglyph_flag = live_port.name && compare_nocase_n(live_port.name, "mswin", 5) == 0;
    if (console_port)
        console_init();
    live_port.init_dvwindows(&argc, argv);
    if (console_port)
        set_console_mouse_mode();

    // The game itself cannot be played yet: with no role, level or way to
    // quit, the turn loop would leave the player stuck. The windows come up,
    // the player is told, and the program ends after a key.
    create_standing_windows();
    msg_plain("%s", "この版ではまだゲームを始められない．");
    live_port.display_dvwindow(message_window, true);
    live_port.exit_dvwindows("Ydelvora: the game itself is not built yet; nothing more to do.");
    program_exit(EXIT_SUCCESS);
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
