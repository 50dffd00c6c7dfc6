// The console port's windows: the table of 20 window slots, the window and
// display records, and the procedures that create, clear, show, dismiss and
// destroy windows, place the cursor and put text into a window.
#pragma once
#include <cstdint>

#include "core/frame/port.h"

struct tty_menu_item;

// The port's own base window: the whole screen.
constexpr int WIN_BASE = 6;
constexpr int tty_window_slots = 20;

// Window flags.
constexpr std::int32_t win_stop = 0x1;   // output is cancelled (ESC at a "--More--", a cancelled menu)
constexpr std::int32_t win_lock = 0x2;   // the message history is being read out

struct tty_window {
    std::int32_t flags;
    std::int8_t type;
    std::int8_t active;
    std::int16_t col_offset, row_offset;   // screen place of the top-left corner
    std::int32_t rows, cols;
    std::int32_t cur_col, cur_row;         // the window's own cursor, 0-based
    // Menus and text windows: lines and width used. Message window: the
    // history slot written next and the slot recall shows next. Status
    // window: its rows.
    std::int32_t used_rows, used_cols;
    std::int16_t* line_sizes;              // allocated length of each line
    char** lines;                          // text lines (first byte = attribute + 1), history, status rows
    char* more_text;                       // shown in place of "--More--"
    tty_menu_item* items;
    tty_menu_item** page_starts;           // first item of each page, then null
    std::int32_t page_slots;
    std::int32_t page_count;
    std::int32_t item_count;
    std::int16_t select_how;
};

// Top-line states.
enum : std::int32_t {
    top_line_empty = 0,      // nothing unread
    top_line_unread = 1,     // a message is shown and not yet seen
    top_line_seen = 2,
    top_line_reading = 3,    // a question or line input is reading keys
};

struct tty_screen {
    std::int16_t rows, cols;                // console size
    std::int16_t cur_col, cur_row;          // the screen cursor, 0-based
    std::int32_t colour;                    // in effect for map output; 8 none
    std::int32_t attributes;
    std::int32_t top_line_state;
    std::int32_t raw_lines;                 // raw-printed since the last wait_synch
    std::int32_t more_depth;                // nested "--More--" prompts
    std::int32_t read_depth;                // nested key reads in prompts
    std::int32_t interrupts;                // reads to be taken as interrupted
    std::int32_t last_window;
    std::int8_t more_extra_key;             // one more key that dismisses "--More--"
};

extern tty_window* tty_windows[tty_window_slots];
// Null until the port is started and after it is taken down.
extern tty_screen* tty_display;
extern int tty_base_window;

// The record of a window; a bad identifier ends the program.
tty_window* tty_window_of(int window);
// The record, or null for -1 or an empty slot.
tty_window* tty_window_or_null(int window);

// The window procedures of the table.
int tty_create_dvwindow(int kind);
void tty_clear_dvwindow(int window);
void tty_display_dvwindow(int window, bool blocking);
void tty_dismiss_dvwindow(int window);
void tty_destroy_dvwindow(int window);
void tty_curs(int window, int x, int y);
void tty_putstr(int window, int attr, const char* text);
void tty_raw_print(const char* text);
void tty_raw_print_bold(const char* text);
int tty_dvgetch();
int tty_dv_poskey(int* x, int* y, int* modifier);
void tty_mark_synch();
void tty_wait_synch();
void tty_option_changed(const char* option);

// Used by the other parts of the port.
void put_symbol(int window, int x, int y, unsigned char byte);
void erase_window_area(int window, tty_window* record, bool clear);
// Clears n screen rows from column x (counted from 1) and redraws the map
// and status beneath them.
void clear_screen_corner(int x, int n);
void release_window_contents(tty_window* record, bool free_arrays);
// Takes the windows down and ends the program with exit code 0.
[[noreturn]] void abandon_game(const char* text);

// Writes text at the screen cursor through the converting byte stream,
// advancing the screen cursor byte by byte, and stops before a character
// that would reach column limit (0-based, exclusive).
void screen_put_text(const char* text, int limit);
// The line-editing keys of the console.
extern int erase_key;
extern int kill_key;
void set_line_editing_keys();
