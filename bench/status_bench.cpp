// The cost of the status on the console: a refresh after the hero's hit
// points changed (one field sent, laid out and redrawn) and a full update
// (every field sent and the window redrawn), through the console port and
// its screen layer down to the terminal back-end, which writes to /dev/null.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/display/status.h"
#include "core/frame/game_context.h"
#include "core/frame/new_game.h"
#include "core/frame/port.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "platform/host_console.h"
#include "platform/host_files.h"
#include "platform/host_library.h"
#include "win/tty/console_screen.h"
#include "win/tty/tty_port.h"
#include "win/tty/tty_windows.h"

namespace {

// The console port live on an 80x24 terminal that draws into /dev/null,
// with a hero whose status is on the screen.
class console_status {
public:
    explicit console_status(int lines)
    {
        host_set_library_folder(YD_PLUGIN_DIR);
        fd_ = host_open("/dev/null", host_open_mode::read_write);
        host_console_open_output(fd_, 80, 24);
        live_port = tty_port_record;
        console_start();
        tty_init_dvwindows(nullptr, nullptr);

        // The status window takes its layout when the standing windows are made.
        iflags.statuslines = lines;
        iflags.hitpointbar = true;
        game_flags.time = true;
        hero.exp_level = 8;
        hero.hp = hero.hp_max = 60;
        hero.energy = hero.energy_max = 20;
        hero.hunger_state = 1;
        for (int i = 0; i < attr_count; ++i)
            hero.attr_base[i] = 14;
        current_role = role_table[3];
        std::strcpy(player_name, "Bench");
        create_standing_windows();
        tty_clear_dvwindow(map_window);
        refresh_status();
        flush_back_buffer();
    }
    ~console_status()
    {
        shut_down_status();
        tty_exit_dvwindows(nullptr);
        host_console_close();
        host_close(fd_);
    }

private:
    int fd_;
};

void one_hit_point_change(benchmark::State& state)
{
    console_status status(static_cast<int>(state.range(0)));
    int hp = 60;
    for (auto _ : state) {
        hero.hp = hp = hp == 60 ? 59 : 60;
        game_context.status_refresh_wanted = true;
        refresh_status();
        flush_back_buffer();
    }
}
BENCHMARK(one_hit_point_change)->Arg(2)->Arg(3);

void full_update(benchmark::State& state)
{
    console_status status(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Re-deciding the fields asks for every one of them to be sent.
        status_initialize(true);
        refresh_status();
        flush_back_buffer();
    }
}
BENCHMARK(full_update)->Arg(2)->Arg(3);

} // namespace

BENCHMARK_MAIN();
