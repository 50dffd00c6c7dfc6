// A test-only program that runs the console window port on the real
// terminal through its procedure table: a Japanese message, a few map rows,
// a menu, then keys read one by one. It ends by taking the windows down,
// which prints the key codes on the terminal's main screen.
// In its status mode it shows a hero's status on the given number of lines
// with the hit-point bar, waits for a key, shows it again after the hero lost
// hit points, and waits for a second key.
// Usage: tty_port_driver <pid file> <number of keys>
//        tty_port_driver <pid file> status <2 or 3>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/display/glyphs.h"
#include "core/display/status.h"
#include "core/display/symbols.h"
#include "core/frame/game_context.h"
#include "core/frame/internal_ports.h"
#include "core/frame/message.h"
#include "core/frame/new_game.h"
#include "core/frame/port.h"
#include "core/hero/hero.h"
#include "core/hero/roles.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "platform/host_library.h"
#include "platform/host_process.h"
#include "sys/windows/program_hooks.h"
#include "win/tty/tty_port.h"

namespace {

const port_entry driver_ports[] = {
    {&tty_port_record, nullptr},
    {nullptr, nullptr},
};

// A small room: walls around floor, with a doorway.
void draw_room()
{
    const int left = 10, right = 24, top = 3, bottom = 7;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            int symbol = S_room;
            if (y == top || y == bottom)
                symbol = S_hwall;
            else if (x == left || x == right)
                symbol = S_vwall;
            if (x == right && y == 5)
                symbol = S_ndoor;
            live_port.print_glyph(map_window, x, y, cmap_to_glyph(symbol), glyph_count);
        }
    }
    live_port.curs(map_window, 17, 5);
    live_port.display_dvwindow(map_window, false);
}

// Three things to pick from; the name of the one picked, or "なし".
const char* choose_thing()
{
    static const char* const things[] = {"剣", "盾", "兜"};
    int window = live_port.create_dvwindow(WIN_MENU);
    live_port.start_menu(window);
    for (int i = 0; i < 3; ++i) {
        menu_id id = menu_id_of_int(i + 1);
        live_port.add_menu(window, NO_GLYPH, &id, 0, 0, 0, things[i], false);
    }
    live_port.end_menu(window, "どれを選びますか？");
    menu_pick* picks = nullptr;
    int n = live_port.select_menu(window, PICK_ONE, &picks);
    live_port.destroy_dvwindow(window);
    const char* chosen = "なし";
    if (n > 0)
        chosen = things[picks[0].item.a_int - 1];
    std::free(picks);
    return chosen;
}

// A healer of the first level with 12 of 20 hit points: the bar fills 18 of
// its 30 columns, and after the loss of 7 points 7 columns. Set before the
// standing windows exist, since the status window takes its layout then.
void prepare_status(int lines)
{
    iflags.statuslines = lines;
    iflags.hitpointbar = true;
    game_flags.time = true;
    current_role = role_table[3];
    std::strcpy(player_name, "Tester");
    hero.exp_level = 1;
    hero.hp = 12;
    hero.hp_max = 20;
    hero.energy = hero.energy_max = 5;
    hero.hunger_state = 1;
    for (int i = 0; i < attr_count; ++i)
        hero.attr_base[i] = 10;
}

void show_status()
{
    refresh_status();
    msg_plain("状態を表示した．");
    live_port.dvgetch();

    hero.hp = 5;
    game_context.status_refresh_wanted = true;
    refresh_status();
    msg_plain("体力が減った．");
    live_port.dvgetch();
    shut_down_status();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tty_port_driver <pid file> <number of keys>\n");
        return 2;
    }
    host_set_library_folder(YD_PLUGIN_DIR);
    if (std::FILE* pid_file = std::fopen(argv[1], "w")) {
        std::fprintf(pid_file, "%d\n", host_process_id());
        std::fclose(pid_file);
    }
    const bool status_mode = std::strcmp(argv[2], "status") == 0;
    if (status_mode && argc < 4) {
        std::fprintf(stderr, "usage: tty_port_driver <pid file> status <2 or 3>\n");
        return 2;
    }
    const int keys = status_mode ? 0 : std::atoi(argv[2]);

    install_safe_startup_port();
    port_list = driver_ports;
    choose_port("tty");
    console_start();
    console_init();
    live_port.init_dvwindows(&argc, argv);
    set_console_mouse_mode();
    init_symbol_sets();
    if (status_mode)
        prepare_status(std::atoi(argv[3]));
    create_standing_windows();
    live_port.clear_dvwindow(map_window);

    if (status_mode) {
        show_status();
        live_port.exit_dvwindows("status: end");
        return 0;
    }

    msg_plain("%s", "日本語のメッセージ：ようこそ迷宮へ！");
    draw_room();
    msg_plain("選んだのは%sだ．", choose_thing());

    std::string codes;
    for (int i = 0; i < keys; ++i) {
        msg_plain("キーを押してください (%d)", i + 1);
        int key = live_port.dvgetch();
        codes += std::to_string(key) + " ";
    }
    const std::string ending = "keys: " + codes + "end";
    live_port.exit_dvwindows(ending.c_str());
    return 0;
}
