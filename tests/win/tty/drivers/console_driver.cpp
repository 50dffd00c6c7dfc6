// A test-only program on the real terminal: it starts the console, draws
// Japanese text, reads keys through the keystroke handler and ends the
// console, printing the key codes on the main screen, where they stay.
// Usage: console_driver <pid file> <number of keys>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/frame/internal_ports.h"
#include "core/frame/port.h"
#include "platform/host_library.h"
#include "platform/host_process.h"
#include "sys/windows/program_hooks.h"
#include "win/tty/console_keyboard.h"
#include "win/tty/console_screen.h"

namespace {

void driver_raw_print(const char* text)
{
    console_printf("%s\n", text);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: console_driver <pid file> <number of keys>\n");
        return 2;
    }
    host_set_library_folder(YD_PLUGIN_DIR);
    if (std::FILE* pid_file = std::fopen(argv[1], "w")) {
        std::fprintf(pid_file, "%d\n", host_process_id());
        std::fclose(pid_file);
    }
    int keys = std::atoi(argv[2]);

    install_safe_startup_port();
    live_port.name = "tty";
    live_port.raw_print = driver_raw_print;
    live_port.end_screen = tty_end_screen;

    console_start();
    console_init();
    set_console_mouse_mode();

    move_cursor(2, 1);
    console_printf("日本語の表示テスト");
    move_cursor(2, 2);
    console_printf("○印ABC");
    move_cursor(78, 3);
    put_two_byte_char("あ");
    move_cursor(2, 6);
    console_printf("キーを押してください");

    std::string codes;
    for (int i = 0; i < keys; ++i) {
        move_cursor(2, 8 + i);
        int key = console_getch();
        codes += std::to_string(key);
        codes += ' ';
        console_printf("key %d", key);
    }
    std::string ending = "keys: " + codes + "end";
    console_end(ending.c_str());
    return 0;
}
