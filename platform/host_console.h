// The console the console program draws on and reads from, emulated on the
// host: a screen buffer of cells with a cursor, an input mode and a queue of
// input records, shaped like a Windows console. Two back-ends carry it: the
// recording one keeps everything in memory, so tests run without a terminal;
// the terminal one runs the process's terminal in raw mode on its alternate
// screen and draws only changed cells with xterm sequences.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// --- Attribute words ---
// Foreground in bits 0..3, background in bits 4..7; within each nibble blue
// 1, green 2, red 4, intensity 8 (the console's bit order, not the ANSI one).
constexpr std::uint16_t host_fg_blue = 0x01;
constexpr std::uint16_t host_fg_green = 0x02;
constexpr std::uint16_t host_fg_red = 0x04;
constexpr std::uint16_t host_fg_intensity = 0x08;
constexpr std::uint16_t host_bg_blue = 0x10;
constexpr std::uint16_t host_bg_green = 0x20;
constexpr std::uint16_t host_bg_red = 0x40;
constexpr std::uint16_t host_bg_intensity = 0x80;

// --- Input mode bits ---
enum : std::uint32_t {
    host_input_processed = 0x1,   // Ctrl-C and the flow-control keys act on the process
    host_input_line = 0x2,        // input arrives a line at a time
    host_input_echo = 0x4,        // typed characters are echoed
    host_input_window = 0x8,      // size changes arrive as records
    host_input_mouse = 0x10,      // mouse events arrive as records
    host_input_insert = 0x20,
    host_input_quick_edit = 0x40, // the console's own mouse selection
    host_input_extended = 0x80,   // the quick-edit bit is meant
};
// The mode a console has before the program changes it.
constexpr std::uint32_t host_input_default_mode = host_input_processed | host_input_line | host_input_echo |
                                                  host_input_insert | host_input_quick_edit |
                                                  host_input_extended;

// --- Input records ---
enum : std::uint16_t { host_key_event = 0x1, host_mouse_event = 0x2 };

// Control-key state of key and mouse events.
enum : std::uint32_t {
    host_right_alt = 0x1,
    host_left_alt = 0x2,
    host_right_ctrl = 0x4,
    host_left_ctrl = 0x8,
    host_shift = 0x10,
    host_enhanced_key = 0x100,   // a key of the separate cursor block, not of the keypad
};
// Mouse buttons held, and what kind of mouse event it is.
enum : std::uint32_t { host_button_left = 0x1, host_button_right = 0x2, host_button_middle = 0x4 };
enum : std::uint32_t { host_mouse_moved = 0x1, host_mouse_double_click = 0x2, host_mouse_wheeled = 0x4 };

// Virtual key codes. Letters and digits are their upper-case ASCII codes
// 'A'..'Z' and '0'..'9'; a printable key without a code of its own has 0 and
// its character.
enum : std::uint16_t {
    host_vk_back = 0x08, host_vk_tab = 0x09, host_vk_clear = 0x0C, host_vk_return = 0x0D,
    host_vk_escape = 0x1B, host_vk_space = 0x20, host_vk_prior = 0x21, host_vk_next = 0x22,
    host_vk_end = 0x23, host_vk_home = 0x24, host_vk_left = 0x25, host_vk_up = 0x26,
    host_vk_right = 0x27, host_vk_down = 0x28, host_vk_insert = 0x2D, host_vk_delete = 0x2E,
    host_vk_numpad0 = 0x60, host_vk_multiply = 0x6A, host_vk_add = 0x6B, host_vk_subtract = 0x6D,
    host_vk_decimal = 0x6E, host_vk_divide = 0x6F, host_vk_f1 = 0x70,
};

// One input event. A key event fills key_down .. character; a mouse event
// fills column .. event_flags; both fill control_state.
struct host_input_record {
    std::uint16_t event_type = 0;
    bool key_down = false;
    std::uint16_t repeat_count = 0;
    std::uint16_t virtual_key = 0;
    std::uint32_t character = 0;      // the Unicode character typed, 0 for none
    std::uint32_t control_state = 0;
    std::int16_t column = 0, row = 0; // the cell under the pointer, from 0
    std::uint32_t button_state = 0;   // buttons down after the event
    std::uint32_t event_flags = 0;
};

// The console's input as a keystroke-handler plug-in reaches it: a handle of
// entry points into the program's own input queue and code-page conversion,
// so that a plug-in needs no host code of its own.
struct host_input_source {
    // Waits for the next record and takes it. False when the input has ended
    // or a control event (a hang-up, a termination request) came first.
    bool (*read)(host_input_record* record);
    // The next record without taking it and without waiting; false when none is there.
    bool (*peek)(host_input_record* record);
    // A character in the game's code page (932): the bytes written to out
    // (1 or 2), 0 when the code page has no such character.
    int (*encode)(std::uint32_t character, char* out);
};

// --- Opening and closing ---

// The terminal back-end on the process's standard input and output, which
// must be a terminal; false with the reason otherwise. It restores the
// terminal (modes, cursor, colours, mouse reporting, main screen) when the
// console is closed, at exit, and on every signal that ends or stops the
// process (a signal ignored at the start stays ignored). SIGHUP, SIGTERM and
// SIGINT only record a control event. SIGWINCH only notes the new size: the
// next present or wait for input draws the whole buffer again, or, while the
// terminal is smaller than the buffer, the size notice alone.
bool host_console_open_terminal(std::string* error);
// The terminal back-end's drawing alone, onto an open descriptor taken as a
// terminal of the given size: no input, no modes, no signals (benchmarks).
void host_console_open_output(int fd, int window_cols, int window_rows);
// The recording back-end, with a console window of the given size.
void host_console_open_recording(int window_cols, int window_rows);
bool host_console_is_open();
bool host_console_is_recording();
void host_console_close();

// --- The screen buffer ---

// The console window's size, in cells.
void host_console_window_size(int* cols, int* rows);
// Makes the buffer cols x rows, blank. A terminal cannot be made larger than
// it is: false when it is smaller than asked (the buffer is then left as it was).
bool host_console_set_buffer_size(int cols, int rows);
void host_console_buffer_size(int* cols, int* rows);
// Fills the whole buffer with one character and attribute.
void host_console_fill(char32_t character, std::uint16_t attribute);
// Sets the attributes of count cells from x, y onwards along the row.
void host_console_write_attributes(int x, int y, const std::uint16_t* attributes, int count);
// Writes one character at x, y over width cells (2 for a double-width
// character). A character written over half of a double-width one blanks
// its other half, as a terminal does.
void host_console_write_char(int x, int y, char32_t character, int width);
void host_console_set_cursor(int x, int y);
// Sends what changed to the terminal; nothing while off the alternate screen.
void host_console_present();
// Forgets what the terminal shows, so that the next present draws every cell.
void host_console_invalidate();
// The one line (UTF-8) shown in place of the screen while the terminal is
// smaller than the buffer; cut at whole characters to the terminal's width.
void host_console_set_size_notice(const std::string& utf8);
// As if the terminal had been resized to cols x rows: for the back-ends
// without a terminal of their own (the terminal one reads its size itself).
void host_console_resize_window(int cols, int rows);
void host_console_beep();

// The alternate screen: the game draws there; off it, text goes to the main
// screen as a stream (host_console_write_text) and stays there after the end.
void host_console_enter_screen();
void host_console_leave_screen();
bool host_console_on_screen();
// UTF-8 text for the main screen; control characters other than tab, line
// feed, carriage return and backspace are dropped.
void host_console_write_text(const std::string& utf8);

// --- Input ---

std::uint32_t host_console_input_mode();
// On the terminal the mode becomes its line discipline: without processed
// input Ctrl-C is the key 3, without line input keys arrive one by one, and
// mouse reporting is on while the mode asks for mouse input and the console
// is on its alternate screen.
void host_console_set_input_mode(std::uint32_t mode);
const host_input_source* host_console_input();
// Discards the records waiting.
void host_console_flush_input();
// Closes the input: every later read fails at once.
void host_console_close_input();
// True once the input has ended (the terminal went away, the recording ran
// out of records) or was closed.
bool host_console_input_ended();

// Control events, numbered like a console's: 1 break (SIGINT), 2 close
// (SIGHUP), 6 shut-down (SIGTERM). Takes the pending one; 0 when none.
int host_console_take_control_event();

// --- Recording back-end: looking in and feeding ---

struct host_console_cell {
    char32_t character = U' ';
    std::uint16_t attribute = 7;
    // 1 a single cell, 2 the first column of a double-width character, 0 its second.
    std::uint8_t width = 1;
};
host_console_cell host_console_cell_at(int x, int y);
void host_console_cursor(int* x, int* y);
// The row as UTF-8, double-width characters once.
std::string host_console_row_text(int y);

struct host_console_counts {
    long attribute_writes = 0;   // calls of host_console_write_attributes
    long character_writes = 0;   // calls of host_console_write_char
    long fills = 0;
    long beeps = 0;
};
host_console_counts host_console_write_counts();
void host_console_reset_counts();

void host_console_push_input(const host_input_record& record);
// Bytes as a terminal would send them, decoded into records like the
// terminal's own input.
void host_console_push_terminal_bytes(const std::string& bytes);
// As if a signal had come: see host_console_take_control_event.
void host_console_raise_control_event(int event);
// What host_console_write_text wrote since the last call.
std::string host_console_take_text();
// Sets the mode the console had before the program (the recording starts
// with host_input_default_mode).
void host_console_set_initial_input_mode(std::uint32_t mode);
