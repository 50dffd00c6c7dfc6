// The start-up sequence both programs run.
#include "sys/windows/game_main.h"

#include <cstdlib>

#include "core/internal_ports.h"
#include "core/port.h"
#include "sys/windows/system_layer.h"
#include "platform/host_process.h"

const char* program_name = "Delvora";

void game_main(int /*argc*/, char** /*argv*/)
{
    install_safe_startup_port();
    pause_at_exit = started_by_gui_entry || host_debugger_attached();

    choose_port("tty");

    // Everything after the choice of the port (the windows, the player's
    // name, the game itself) is not part of this build yet.
    install_safe_startup_port();
    live_port.raw_print("Ydelvora: the console window port is not built yet; nothing more to do.");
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
