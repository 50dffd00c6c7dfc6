// The console screen layer: every write lands in the back buffer; a flush
// compares it with the front buffer and hands only the differing cells to
// the host console, which draws them. Also the console's cursor, colours and
// attributes, the clears, and the start and end of the console.
#include "win/tty/console_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/frame/port.h"
#include "core/frame/program_state.h"
#include "core/options/flags.h"
#include "core/options/option_tables.h"
#include "jp/kanji.h"
#include "platform/host_console.h"
#include "platform/host_process.h"
#include "platform/host_text.h"
#include "sys/windows/system_layer.h"
#include "win/tty/console_charset.h"
#include "win/tty/console_keyboard.h"

console_state console;

namespace {

// Indexed by the game's colour numbers. Colour 0 is shown dark grey, not
// black; in inverse the colour becomes the background behind black text.
constexpr colour_attributes colour_table[16] = {
    {8, 240},    // black
    {4, 192},    // red
    {2, 32},     // green
    {6, 96},     // brown
    {1, 144},    // blue
    {5, 80},     // magenta
    {3, 48},     // cyan
    {7, 112},    // gray
    {7, 112},    // no colour
    {12, 192},   // orange
    {10, 160},   // bright green
    {14, 224},   // yellow
    {9, 144},    // bright blue
    {13, 208},   // bright magenta
    {11, 176},   // bright cyan
    {15, 240},   // white
};
constexpr int no_colour = 8;
constexpr int console_columns = 80;
constexpr int least_rows = 24;
constexpr std::uint16_t blank_attribute = 7;
constexpr std::uint16_t second_half_character = 255;
constexpr int delay_output_ms = 50;
constexpr const char* default_key_handler = "dvdefkey";

console_port_link port_link;
int glyph_handling = 0;
bool screen_wanted = false;
bool console_ended = false;
// The input mode the console had before the program changed it.
std::uint32_t mode_at_start = host_input_default_mode;
// The console's own modes while the game runs on it.
constexpr std::uint32_t cooked_bits = host_input_processed | host_input_line | host_input_echo;

int clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

bool have_buffers()
{
    return !console.back.empty();
}

console_cell& back_at(int col, int row)
{
    return console.back[static_cast<std::size_t>(row * console.width + col)];
}

// Blanks the back buffer from index from to index to (exclusive).
void fill_back(int from, int to)
{
    if (!have_buffers())
        return;
    from = clamp(from, 0, console.cell_count);
    to = clamp(to, from, console.cell_count);
    std::fill(console.back.begin() + from, console.back.begin() + to, console.blank);
    if (iflags.debug_immediateflips)
        flush_back_buffer();
}

// Where the port's screen cursor is, clamped into the console; the console
// cursor when there is no display record.
void port_position(int& col, int& row)
{
    if (port_link.cursor_col && port_link.cursor_row) {
        col = *port_link.cursor_col;
        row = *port_link.cursor_row;
    } else {
        col = console.cursor_col;
        row = console.cursor_row;
    }
    col = clamp(col, 0, console.width - 1);
    row = clamp(row, 0, console.height - 1);
}

void replace_port_cursor(int col, int row)
{
    if (port_link.curs && port_link.base_window >= 0)
        port_link.curs(port_link.base_window, col + 1, row);
}

void write_attributes(int col, int row, std::uint16_t first, std::uint16_t second, int count)
{
    const std::uint16_t attributes[2] = {first, second};
    host_console_write_attributes(col, row, attributes, count);
}

void write_single(int col, int row, std::uint16_t character)
{
    host_console_write_char(col, row, console.has_wide_output ? single_cell_char(character)
                                                              : single_cell_char(character & 0xFF), 1);
}

// What a terminal shrunk below the console's size shows in its place until
// it is large enough again: the layout of the windows rests on the size at
// the start, so the game is not drawn at any other size.
void set_size_notice()
{
    char text[128];
    std::snprintf(text, sizeof text, "端末を%d桁×%d行以上に広げてください．", console.width, console.height);
    std::string shown;
    host_cp932_to_utf8(text, shown);
    host_console_set_size_notice(shown);
}

void show_the_screen()
{
    if (screen_wanted && !host_console_on_screen())
        host_console_enter_screen();
}

// The input mode the game runs with: no processed or line input, no echo,
// no size events, and mouse input on.
std::uint32_t game_input_mode(std::uint32_t mode)
{
    mode &= ~(cooked_bits | host_input_window);
    return mode | host_input_mouse;
}

} // namespace

void link_console_port(const console_port_link& link)
{
    port_link = link;
}

const console_port_link& console_port()
{
    return port_link;
}

// --- Start and end ---

void console_start()
{
    if (!host_console_is_open()) {
        std::string why;
        if (!host_console_open_terminal(&why))
            fatal_error_exit("端末の中で起動してください (%s)．", why.c_str());
    }
    int window_cols, window_rows;
    host_console_window_size(&window_cols, &window_rows);
    console.width = console_columns;
    console.height = std::max(window_rows, least_rows);
    console.cell_count = console.width * console.height;
    // A console window narrower than 80 columns has its buffer widened; a
    // terminal cannot be made larger than it is.
    if (!host_console_set_buffer_size(console.width, console.height))
        fatal_error_exit("この端末は%d桁%d行です．%d桁%d行以上の端末で起動してください．", window_cols,
                         window_rows, console_columns, least_rows);
    host_console_fill(U' ', blank_attribute);
    host_console_set_cursor(1, 0);
    set_size_notice();

    console.front.assign(static_cast<std::size_t>(console.cell_count), console_cell{0, 0, cell_single});
    console.back.assign(static_cast<std::size_t>(console.cell_count), console.blank);
    console.cursor_col = 1;
    console.cursor_row = 0;
    console.has_wide_output = true;

    mode_at_start = host_console_input_mode();
    host_console_set_input_mode(game_input_mode(mode_at_start));

    if (!load_keystroke_handler(default_key_handler))
        fatal_error_exit("%sを読み込めません", "dvdefkey.so");
    screen_wanted = true;
    console_ended = false;
}

void console_end(const char* text)
{
    take_port_cursor();
    if (live_port.end_screen)
        live_port.end_screen();
    // Whatever is printed from here on stays on the terminal's main screen.
    leave_console_screen();
    if (text && live_port.raw_print)
        live_port.raw_print(text);
    // The console is handed back with its line discipline, and its
    // quick-edit mode when it had it before.
    std::uint32_t mode = host_console_input_mode() | (mode_at_start & cooked_bits);
    if (quick_edit_was_on())
        mode |= host_input_quick_edit | host_input_extended;
    host_console_set_input_mode(mode);
    console_ended = true;
}

// --- Colours and attributes ---

void init_colour_tables()
{
    // The tables are constant; only the flag the raw output looks at is kept.
    console.colour_tables_built = true;
}

std::uint16_t written_attribute()
{
    int colour = console.current_colour >= 0 && console.current_colour <= 15 ? console.current_colour : no_colour;
    bool inverse = console.attribute_flags[attr_inverse] && iflags.use_inverse;
    std::uint16_t attribute = inverse ? colour_table[colour].inverse : colour_table[colour].normal;
    if (console.attribute_flags[attr_bold])
        attribute |= inverse ? 128 : 8;
    return attribute;
}

void attribute_on(int n)
{
    if (n < 0 || n > 7)
        return;
    console.attribute_flags[n] = true;
    if (n != attr_none)
        console.attribute_flags[attr_none] = false;
}

void attribute_off(int n)
{
    if (n < 0 || n > 7)
        return;
    console.attribute_flags[n] = false;
    console.attribute_flags[attr_none] = true;
    for (int i = 1; i < 8; ++i) {
        if (console.attribute_flags[i])
            console.attribute_flags[attr_none] = false;
    }
}

void set_colour(int c)
{
    console.current_colour = c >= 0 && c <= 15 ? c : no_colour;
}

void colour_off()
{
    console.current_attribute = static_cast<std::uint16_t>(console.foreground_base | (console.background_base << 4));
    console.current_colour = no_colour;
}

// --- Writing ---

void put_char_core(unsigned char byte)
{
    if (!have_buffers())
        return;
    int col = console.cursor_col, row = console.cursor_row;
    const int last_col = console.width - 1, last_row = console.height - 1;
    switch (byte) {
    case 8:
        if (col > 1) {
            --col;
        } else if (row > 0) {
            --row;
            col = last_col;
        }
        break;
    case 10:
        if (row < last_row)
            ++row;
        col = 1;
        break;
    case 13:
        col = 1;
        break;
    default:
        back_at(col, row) = console_cell{byte, written_attribute(), cell_single};
        // Wrapping restarts at column 1; column 0 is reached only by moving there.
        if (col == last_col) {
            if (row < last_row) {
                ++row;
                col = 1;
            }
        } else {
            ++col;
        }
        break;
    }
    console.cursor_col = static_cast<std::int16_t>(col);
    console.cursor_row = static_cast<std::int16_t>(row);
}

void put_two_byte_char(const char* text)
{
    if (!have_buffers() || !text)
        return;
    unsigned char lead = static_cast<unsigned char>(text[0]);
    unsigned char trail = lead ? static_cast<unsigned char>(text[1]) : 0;
    int col = console.cursor_col, row = console.cursor_row;
    const int last_col = console.width - 1, last_row = console.height - 1;
    std::uint16_t attribute = written_attribute();

    // A character that does not fit in the row moves to the next one. (It
    // is placed in the last column only by a caller that moved the cursor
    // there; it is moved on the same way.)
    if (col >= console.width - 2) {
        back_at(col, row) = console.blank;
        if (row == last_row)
            return;
        ++row;
        col = 1;
    }

    // The terminal shows Unicode whatever the output code: a pair sent in
    // EUC-JP is taken back to the game's own code first.
    if (output_kcode() == kcode_euc) {
        unsigned char sjis[2];
        if (euc_pair_to_sjis(lead, trail, sjis)) {
            lead = sjis[0];
            trail = sjis[1];
        }
    }
    char32_t wide = two_byte_char(lead, trail);
    back_at(col, row) = console_cell{static_cast<std::uint16_t>(wide), attribute, cell_first_half};
    back_at(col + 1, row) = console_cell{second_half_character, attribute, cell_second_half};

    col += 2;
    if (col > last_col) {
        if (row < last_row) {
            ++row;
            col = 1;
        } else {
            col = last_col;
        }
    }
    console.cursor_col = static_cast<std::int16_t>(col);
    console.cursor_row = static_cast<std::int16_t>(row);
}

void put_glyph_char(unsigned char byte)
{
    if (!have_buffers())
        return;
    int col, row;
    port_position(col, row);
    back_at(col, row) = console_cell{stored_symbol_byte(byte, glyph_handling), written_attribute(), cell_single};
}

void set_glyph_char_handling(int handling)
{
    glyph_handling = handling;
}

// --- Cursor and clears ---

bool take_port_cursor(int column_offset)
{
    if (!port_link.cursor_col || !port_link.cursor_row)
        return false;
    console.cursor_col = static_cast<std::int16_t>(clamp(*port_link.cursor_col + column_offset, 0, console.width - 1));
    console.cursor_row = static_cast<std::int16_t>(clamp(*port_link.cursor_row, 0, console.height - 1));
    return true;
}

void clear_to_end_of_line()
{
    int col, row;
    port_position(col, row);
    fill_back(row * console.width + col, (row + 1) * console.width);
    replace_port_cursor(col, row);
}

void clear_to_end_of_screen()
{
    int col, row;
    port_position(col, row);
    fill_back(row * console.width + col, console.cell_count);
    replace_port_cursor(col, row);
}

void clear_screen()
{
    fill_back(0, console.cell_count);
    home_cursor();
}

void home_cursor()
{
    if (port_link.cursor_col && port_link.cursor_row)
        *port_link.cursor_col = *port_link.cursor_row = 0;
    console.cursor_col = console.cursor_row = 0;
}

void backspace_cursor()
{
    take_port_cursor();
    put_char_core(8);
}

void move_cursor(int column, int row)
{
    column = clamp(column, 0, console.width - 1);
    row = clamp(row, 0, console.height - 1);
    if (port_link.cursor_col && port_link.cursor_row) {
        *port_link.cursor_col = static_cast<std::int16_t>(column);
        *port_link.cursor_row = static_cast<std::int16_t>(row);
    }
    console.cursor_col = static_cast<std::int16_t>(column);
    console.cursor_row = static_cast<std::int16_t>(row);
}

// --- Showing ---

void flush_back_buffer()
{
    if (!have_buffers())
        return;
    show_the_screen();
    const int width = console.width;
    for (int row = 0; row < console.height; ++row) {
        console_cell* back = &console.back[static_cast<std::size_t>(row * width)];
        console_cell* front = &console.front[static_cast<std::size_t>(row * width)];
        for (int col = 0; col < width;) {
            console_cell& b = back[col];
            console_cell& f = front[col];
            if (b.kind == cell_first_half && col + 1 < width && back[col + 1].kind == cell_second_half) {
                console_cell& b2 = back[col + 1];
                console_cell& f2 = front[col + 1];
                // A pair that starts a row is always written again: it may
                // have been cut by what was written to its left.
                if (b.attribute != f.attribute || b2.attribute != f2.attribute || col == 0) {
                    write_attributes(col, row, b.attribute, b.attribute, 2);
                    f.attribute = b.attribute;
                    f2.attribute = b2.attribute;
                }
                if (b.character != f.character || b2.character != f2.character || f.kind != b.kind ||
                    f2.kind != b2.kind || col == 0) {
                    host_console_write_char(col, row, b.character, 2);
                    f = b;
                    f2 = b2;
                }
                col += 2;
                continue;
            }
            if (b.kind != cell_single) {
                // Half of a pair whose other half was overwritten: shown blank.
                if (f.character != b.character || f.attribute != b.attribute || f.kind != b.kind) {
                    write_attributes(col, row, blank_attribute, 0, 1);
                    host_console_write_char(col, row, U' ', 1);
                    f = b;
                }
                ++col;
                continue;
            }
            bool changed = false;
            if (b.attribute != f.attribute) {
                write_attributes(col, row, b.attribute, 0, 1);
                changed = true;
            }
            if (b.character != f.character || f.kind != cell_single) {
                write_single(col, row, b.character);
                // The character that was the second half of a pair here
                // before is written again too.
                if (f.kind == cell_first_half && col + 1 < width)
                    front[col + 1].character = 0;
                changed = true;
            }
            if (changed)
                f = b;
            ++col;
        }
    }
    host_console_present();
}

void redraw_console()
{
    if (!have_buffers() || !live_port.name || std::strcmp(live_port.name, "tty") != 0)
        return;
    show_the_screen();
    const int width = console.width;
    for (int row = 0; row < console.height; ++row) {
        for (int col = 0; col < width; ++col) {
            const console_cell& b = back_at(col, row);
            write_attributes(col, row, b.attribute, 0, 1);
            if (b.kind == cell_first_half && col + 1 < width && back_at(col + 1, row).kind == cell_second_half)
                host_console_write_char(col, row, b.character, 2);
            else if (b.kind == cell_single)
                write_single(col, row, b.character);
            else if (!(b.kind == cell_second_half && col > 0 && back_at(col - 1, row).kind == cell_first_half))
                host_console_write_char(col, row, U' ', 1);
        }
    }
    console.front = console.back;
    // The terminal may show anything by now: it is drawn whole.
    host_console_invalidate();
    host_console_present();
}

void sync_console_cursor()
{
    take_port_cursor();
    host_console_set_cursor(console.cursor_col, console.cursor_row);
    flush_back_buffer();
}

void get_screen_size(int* width, int* height)
{
    *width = console.width;
    *height = console.height;
    set_option_mod_status("mouse_support", MOD_GAME);
}

// --- Port procedures ---

void tty_start_screen()
{
    screen_wanted = true;
    if (console_ended) {
        // Back from a suspension: the game's input mode again.
        host_console_set_input_mode(game_input_mode(host_console_input_mode()));
        set_console_mouse_mode();
        console_ended = false;
    }
}

void tty_end_screen()
{
    clear_screen();
    sync_console_cursor();
    fill_back(0, console.cell_count);
    flush_back_buffer();
    host_console_flush_input();
    leave_console_screen();
}

void tty_delay_output()
{
    std::uint64_t start = host_monotonic_ms();
    flush_back_buffer();
    if (program_state.debug_fuzzer)
        return;
    std::uint64_t elapsed = host_monotonic_ms() - start;
    if (elapsed < delay_output_ms)
        host_sleep_ms(static_cast<unsigned>(delay_output_ms - elapsed));
}

void tty_dvbell()
{
    if (game_flags.silent || program_state.debug_fuzzer)
        return;
    host_console_beep();
}

bool console_screen_wanted()
{
    return screen_wanted;
}

void leave_console_screen()
{
    screen_wanted = false;
    host_console_leave_screen();
}
