// The console program's side of the program hooks through which shared code
// writes on the console: the raw output (console_printf, console_puts) and
// the byte and pair writers of the core's kanji output.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/commands/dispatch.h"
#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "jp/kanji.h"
#include "platform/host_console.h"
#include "platform/host_process.h"
#include "sys/windows/program_hooks.h"
#include "win/tty/console_keyboard.h"
#include "win/tty/console_screen.h"

namespace {

constexpr std::size_t raw_output_size = 1680;

// Raw output while the console is off its alternate screen (before the game
// draws, after its end, during a panic) also goes to the terminal's main
// screen, where it stays after the program ends.
void echo_to_main_screen(const char* text)
{
    if (host_console_is_open() && host_console_on_screen())
        return;
    const std::string utf8 = sjis_to_terminal_text(text);
    if (host_console_is_open())
        host_console_write_text(utf8);
    else
        host_stdout_write(utf8.data(), utf8.size());
}

void write_byte(unsigned char byte)
{
    put_char_core(byte);
}

void write_pair(unsigned char lead, unsigned char trail)
{
    const char pair[3] = {static_cast<char>(lead), static_cast<char>(trail), '\0'};
    put_two_byte_char(pair);
}

// The wait of a full console: only a line feed goes on, and ESC, the end of
// input and a hang-up do too, where a wait for a line feed alone would never end.
void wait_for_line_feed()
{
    for (;;) {
        if (program_state.hangup || console_hung_up())
            return;
        int key = read_input_key();
        if (key == '\n' || key == 27)
            return;
    }
}

} // namespace

void console_printf(const char* format, ...)
{
    char text[raw_output_size + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);

    if (!console.colour_tables_built)
        init_colour_tables();
    // A panic's report must outlive the game's screen.
    if (program_state.panic_depth > 0)
        leave_console_screen();
    if (!console.back.empty() && console.cursor_row > console.height - 4) {
        console_puts("Hit <Enter> to continue.");
        wait_for_line_feed();
        redraw_console();
        console.cursor_col = 1;
        console.cursor_row = 0;
    }
    take_port_cursor();
    echo_to_main_screen(text);
    kanji_stream_state state = {0, 0};
    for (const char* p = text; *p; ++p)
        kanji_output(static_cast<unsigned char>(*p), &state, write_byte, write_pair);
    const console_port_link& port = console_port();
    if (port.base_window >= 0 && live_port.curs)
        live_port.curs(port.base_window, console.cursor_col + 1, console.cursor_row);
}

void console_puts(const char* text)
{
    if (!text)
        return;
    take_port_cursor();
    echo_to_main_screen(text);
    for (const char* p = text; *p; ++p)
        put_char_core(static_cast<unsigned char>(*p));
}

void put_byte_at_cursor(unsigned char byte)
{
    take_port_cursor();
    put_char_core(byte);
}

void put_pair_at_cursor(unsigned char lead, unsigned char trail)
{
    // The port has already moved its cursor past the first byte.
    take_port_cursor(-1);
    write_pair(lead, trail);
}

void print_interjection()
{
    // No interjection texts are stored at start-up in this program.
}
