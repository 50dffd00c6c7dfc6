// The console screen layer: a back buffer that every drawing operation
// writes into, a front buffer holding what the console shows, and the flush
// that sends only the cells that differ. It owns the console cursor, the
// colour and attribute state, the single-byte and two-byte writers, the
// clears, and the start and end of the console. The window procedures keep
// their own screen cursor and hand it to this layer (link_console_port).
#pragma once
#include <cstdint>
#include <vector>

#include "sys/windows/program_hooks.h"

// One cell of either buffer.
struct console_cell {
    // A single byte as written, or the wide character of a two-byte
    // character. A map symbol of a symbol set drawn in a line-drawing code
    // page keeps that code page in its high byte (win/tty/console_charset.h).
    std::uint16_t character;
    std::uint16_t attribute;   // foreground bits 0..3, background bits 4..7
    std::int32_t kind;
};
enum : std::int32_t {
    cell_single = 0,
    cell_first_half = 1,    // of a two-byte character
    cell_second_half = 2,   // its character is 255
};

// Attribute flag indexes.
enum : int { attr_none = 0, attr_bold = 1, attr_inverse = 7 };

struct console_state {
    int width = 80;             // always 80
    int height = 24;            // the console window's height, at least 24
    int cell_count = 0;
    bool has_wide_output = true;
    std::vector<console_cell> front;   // what the console shows
    std::vector<console_cell> back;    // what it is to show
    std::int16_t cursor_col = 0;       // where the next write lands
    std::int16_t cursor_row = 0;
    console_cell blank = {' ', 7, cell_single};
    std::uint16_t foreground_base = 7;
    std::uint16_t background_base = 0;
    std::uint16_t current_attribute = 7;
    int current_colour = 8;            // 8: none
    bool attribute_flags[8] = {};
    bool colour_tables_built = false;
};
extern console_state console;

// What the layer needs of the window procedures above it. The port fills it
// when it has made its display record and base window, and clears it
// (link_console_port({})) when it frees them.
struct console_port_link {
    // The display record's screen cursor (0-based); null while there is no display record.
    std::int16_t* cursor_col = nullptr;
    std::int16_t* cursor_row = nullptr;
    int base_window = -1;
    // The port's own cursor placement (tty_curs): x counts from 1, y from 0.
    void (*curs)(int window, int x, int y) = nullptr;
};
void link_console_port(const console_port_link& link);
const console_port_link& console_port();

// --- Start and end ---
// console_start () is one of the program hooks (sys/windows/program_hooks.h).
void console_end(const char* text);

// --- Colours and attributes ---
// The attribute words of the colours 0..15 (8 is none), plain and inverse.
struct colour_attributes {
    std::uint16_t normal;
    std::uint16_t inverse;
};
void init_colour_tables();
void attribute_on(int n);
void attribute_off(int n);
void set_colour(int c);
void colour_off();
// The attribute a write makes now.
std::uint16_t written_attribute();

// --- Writing ---
void put_char_core(unsigned char byte);
void put_two_byte_char(const char* text);
void put_glyph_char(unsigned char byte);
// The symbol set's handling for the map symbols written from now on (1 IBM,
// 2 DEC, anything else as the bytes are); the map output sets it from the
// active symbol set before each symbol it draws.
void set_glyph_char_handling(int handling);

// --- Cursor and clears ---
// The console cursor goes to the port's screen cursor, column_offset
// columns to its right (negative: left), clamped into the console. False
// (nothing moved) while there is no display record.
bool take_port_cursor(int column_offset = 0);
void clear_to_end_of_line();
void clear_to_end_of_screen();
void home_cursor();
void backspace_cursor();
void move_cursor(int column, int row);

// --- Showing ---
void flush_back_buffer();
void sync_console_cursor();
void get_screen_size(int* width, int* height);

// --- Port procedures of this layer ---
void tty_start_screen();
void tty_end_screen();
void tty_delay_output();
void tty_dvbell();

// Off the alternate screen the console's raw output also goes to the
// terminal's main screen as text, where it stays after the program ends.
// False from the console's end (or a panic) until the screen starts again.
bool console_screen_wanted();
// The text printed from now on stays visible after the end: the console
// leaves its alternate screen.
void leave_console_screen();
