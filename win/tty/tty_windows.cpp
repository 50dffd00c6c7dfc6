// The console port's window slots and window procedures. Every window keeps
// its own cursor; the display record keeps the screen cursor, which the
// console screen layer takes over before each write.
#include "win/tty/tty_windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/commands/dispatch.h"
#include "core/display/display.h"
#include "core/display/status.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"
#include "platform/host_process.h"
#include "sys/windows/system_layer.h"
#include "win/tty/console_keyboard.h"
#include "win/tty/console_screen.h"
#include "win/tty/map_output.h"
#include "win/tty/menus.h"
#include "win/tty/message_line.h"
#include "win/tty/status_window.h"
#include "win/tty/tty_port.h"

// Holds the table of window slots and carries out the port's calls on them; a window's number is
// its index, and a null slot is free. Text for the map and base windows goes straight to the
// screen, text and menu lines are stored until tty_display_dvwindow shows them, messages go on to
// the top line, and tty_putstr ignores status text. tty_curs turns window positions into screen
// positions. A window must be erased before its contents are released, because the erasing reads
// sizes that the release sets to zero.
tty_window* tty_windows[tty_window_slots];
tty_screen* tty_display = nullptr;
int tty_base_window = WIN_NONE;
int erase_key = 8;
int kill_key = 21;

namespace {

constexpr int map_rows = 21;
constexpr int map_columns = 80;
// Map rows the screen can show under the top line: clipped rows beyond
// this are never redrawn.
constexpr int map_redraw_rows = 22;
// Lines a text window's line array grows by.
constexpr int line_growth = 12;
// The longest text put into a window other than the message window once
// it has been compressed onto one line.
constexpr std::size_t compressed_max = 254;

int screen_width()
{
    return tty_display ? tty_display->cols : console.width;
}

int screen_height()
{
    return tty_display ? tty_display->rows : console.height;
}

void note_last_window(int window)
{
    if (tty_display)
        tty_display->last_window = window;
}

// Nothing is buffered on the standard output: the console layer writes
// only when it flushes its own buffer before a key read. The flush keeps
// any other output in order.
void flush_output()
{
    host_stdout_flush();
}

// A long or multi-line text as one line: newlines become blanks, runs of
// blanks one blank, a trailing blank goes; at most 254 bytes, whole
// characters only.
const char* compress_text(const char* text)
{
    // The result lives in this one buffer until the next call. A single leading blank stays, so "
    // a  b\n" gives " a b".
    static char buffer[compressed_max + 1];
    std::size_t n = 0;
    bool last_blank = false;
    for (const char* p = text; *p;) {
        std::size_t length = sjis_char_length(p);
        bool blank = length == 1 && (*p == ' ' || *p == '\n');
        if (blank && last_blank) {
            ++p;
            continue;
        }
        if (n + length > compressed_max)
            break;
        if (blank)
            buffer[n] = ' ';
        else
            std::memcpy(buffer + n, p, length);
        n += length;
        p += length;
        last_blank = blank;
    }
    if (n > 0 && last_blank)
        --n;
    buffer[n] = '\0';
    return buffer;
}

bool holds_newline(const char* text)
{
    for (const char* p = text; *p; p += sjis_char_length(p)) {
        if (*p == '\n')
            return true;
    }
    return false;
}

void allocate_lines(tty_window* w, int count, int width)
{
    w->lines = static_cast<char**>(alloc_or_panic(static_cast<std::uint32_t>(count * sizeof(char*))));
    w->line_sizes = static_cast<std::int16_t*>(alloc_or_panic(static_cast<std::uint32_t>(count * sizeof(std::int16_t))));
    for (int i = 0; i < count; ++i) {
        if (width != 0) {
            w->lines[i] = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(width)));
            std::memset(w->lines[i], 0, static_cast<std::size_t>(width));
            w->line_sizes[i] = static_cast<std::int16_t>(width);
        } else {
            w->lines[i] = nullptr;
            w->line_sizes[i] = 0;
        }
    }
}

// Moves the line pointers into arrays 12 entries longer than the row count; the lines themselves
// aren't copied, so only the old arrays are freed.
void grow_lines(tty_window* w)
{
    int rows = w->rows + line_growth;
    char** lines = static_cast<char**>(alloc_or_panic(static_cast<std::uint32_t>(rows * sizeof(char*))));
    std::int16_t* sizes = static_cast<std::int16_t*>(alloc_or_panic(static_cast<std::uint32_t>(rows * sizeof(std::int16_t))));
    for (int i = 0; i < rows; ++i) {
        bool old = i < w->rows && w->lines;
        lines[i] = old ? w->lines[i] : nullptr;
        sizes[i] = old ? w->line_sizes[i] : 0;
    }
    std::free(w->lines);
    std::free(w->line_sizes);
    w->lines = lines;
    w->line_sizes = sizes;
    w->rows = rows;
}

// Writes the text of a map or base window at its cursor, byte by byte
// through the given stream, the screen cursor following each byte.
void put_window_text(tty_window* w, int window, const char* text, bool wrap,
                     int (*stream)(unsigned char))
{
    const int width = screen_width();
    for (const char* p = text; *p;) {
        std::size_t length = sjis_char_length(p);
        // The last column stays free. At width 80 a one-byte character is still written at cursor
        // column 78 and a two-byte one at 77, but no further. Beyond that a map text ends, while a
        // base window text goes on in the next row.
        if (tty_display->cur_col + static_cast<int>(length) > width - 1) {
            if (!wrap)
                break;
            w->cur_col = 0;
            ++w->cur_row;
            tty_curs(window, 1, w->cur_row);
        }
        for (std::size_t i = 0; i < length; ++i) {
            stream(static_cast<unsigned char>(p[i]));
            ++tty_display->cur_col;
            ++w->cur_col;
        }
        p += length;
    }
}

// Stores one line of a text or menu window, wrapping a long one at a blank.
void put_text_line(int window, tty_window* w, int attr, const char* text)
{
    const int width = screen_width();
    if (w->type == WIN_TEXT && screen_height() == w->row_offset + w->cur_row + 1) {
        // A text window is shown a page at a time, so that a long file
        // never has to be held whole.
        w->used_cols = width;
        // The page must be shown before its lines are freed; then storing begins again at row 0.
        // With 25 screen rows and no row offset this happens once 24 lines are stored.
        tty_display_dvwindow(window, true);
        for (int i = 0; i < w->used_rows; ++i) {
            std::free(w->lines[i]);
            w->lines[i] = nullptr;
            w->line_sizes[i] = 0;
        }
        w->used_rows = w->cur_row = 0;
    }
    if (!w->lines || w->cur_row >= w->rows)
        grow_lines(w);

    std::size_t length = std::strlen(text);
    const char* rest = nullptr;
    if (length >= static_cast<std::size_t>(width)) {
        std::size_t cut = 0;
        // Steps by whole characters and remembers the last blank that leaves the line within the
        // width. With blanks at 75 and 82 on 80 columns, 75 bytes are stored and the rest starts
        // at 76. Without such a blank the text is stored uncut.
        for (std::size_t i = 0; text[i] && i <= static_cast<std::size_t>(width - 1); i += sjis_char_length(text + i)) {
            if (i > 0 && (text[i] == ' ' || text[i] == '\n'))
                cut = i;
        }
        if (cut > 0) {
            rest = text + cut + 1;
            length = cut;
        }
    }

    char*& line = w->lines[w->cur_row];
    std::free(line);
    line = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length + 2)));
    // Stored as attr + 1 so that attribute 0 doesn't look like the end of the string.
    line[0] = static_cast<char>(attr + 1);
    std::memcpy(line + 1, text, length);
    line[length + 1] = '\0';
    w->line_sizes[w->cur_row] = static_cast<std::int16_t>(length + 2 > 0x7FFF ? 0x7FFF : length + 2);
    if (static_cast<int>(std::strlen(text)) + 1 > w->used_cols)
        w->used_cols = static_cast<int>(std::strlen(text)) + 1;
    ++w->cur_row;
    if (w->cur_row > w->used_rows)
        w->used_rows = w->cur_row;

    // The rest goes through tty_putstr again and may wrap or start a new page itself. If it lies
    // in compress_text's buffer and is compressed once more, that happens in place, reading ahead
    // of where it writes.
    if (rest)
        tty_putstr(window, attr, rest);
}

} // namespace

// Null stands for a free slot as well as for a number out of range; tty_window_of turns both into
// a panic.
tty_window* tty_window_or_null(int window)
{
    if (window < 0 || window >= tty_window_slots)
        return nullptr;
    return tty_windows[window];
}

tty_window* tty_window_of(int window)
{
    tty_window* w = tty_window_or_null(window);
    if (!w)
        panic("Bad window id %d", window);
    return w;
}

void set_line_editing_keys()
{
    erase_key = 8;
    kill_key = 21;
    iflags.char_at_a_time = true;
    init_colour_tables();
}

// The limit is a screen column: a character that would pass it ends the writing, and no part of it
// is put out.
void screen_put_text(const char* text, int limit)
{
    if (!tty_display || !text)
        return;
    for (const char* p = text; *p;) {
        std::size_t length = sjis_char_length(p);
        if (tty_display->cur_col + static_cast<int>(length) > limit)
            break;
        for (std::size_t i = 0; i < length; ++i) {
            kanji_put_byte(static_cast<unsigned char>(p[i]));
            ++tty_display->cur_col;
        }
        p += length;
    }
}

// Takes the lowest free slot and fills it only at the end, once the sizes are set. Message and
// status windows get their line arrays here; the other kinds start with none, and text lines make
// theirs through grow_lines.
int tty_create_dvwindow(int kind)
{
    int window = 0;
    while (window < tty_window_slots && tty_windows[window])
        ++window;
    if (window == tty_window_slots)
        panic("No window slots!");

    tty_window* w = static_cast<tty_window*>(alloc_or_panic(sizeof(tty_window)));
    std::memset(w, 0, sizeof *w);
    if (kind < WIN_MESSAGE || kind > WIN_BASE) {
        std::free(w);
        panic("Tried to create window type %d\n", kind);
    }
    w->type = static_cast<std::int8_t>(kind);

    const int width = screen_width();
    const int height = screen_height();
    switch (kind) {
    case WIN_MESSAGE:
        if (iflags.msghistory < 20)
            iflags.msghistory = 20;
        else if (iflags.msghistory > 60)
            iflags.msghistory = 60;
        w->rows = iflags.msghistory;
        w->cols = 0;
        // Set for the moment only, so that allocate_lines makes that many entries; it goes back to
        // 0 below because no message is stored yet.
        w->used_rows = w->rows;
        break;
    case WIN_STATUS:
        if (iflags.statuslines < 2 || iflags.statuslines > 3)
            iflags.statuslines = 2;
        // Row 22, or higher up on a short screen: 25 rows with two lines give 22, and 24 rows with
        // three give 21.
        w->row_offset = static_cast<std::int16_t>(std::min(height - iflags.statuslines, 22));
        w->rows = iflags.statuslines;
        w->cols = width;
        w->used_rows = w->rows;
        w->used_cols = width;
        break;
    case WIN_MAP:
        w->row_offset = 1;
        w->rows = map_rows;
        w->cols = map_columns;
        break;
    case WIN_MENU:
    case WIN_TEXT:
        w->cols = width;
        break;
    case WIN_BASE:
        w->rows = height;
        w->cols = width;
        break;
    }
    if (w->used_rows != 0)
        allocate_lines(w, w->used_rows, w->used_cols);
    if (kind == WIN_MESSAGE)
        w->used_rows = 0;
    tty_windows[window] = w;
    return window;
}

void tty_clear_dvwindow(int window)
{
    tty_window* w = tty_window_of(window);
    note_last_window(window);
    switch (w->type) {
    case WIN_MESSAGE:
        if (tty_display && tty_display->top_line_state != top_line_empty) {
            home_cursor();
            end_glyph_colour();
            clear_to_end_of_line();
            if (w->cur_row != 0)
                clear_screen_corner(1, w->cur_row + 1);
            tty_display->top_line_state = top_line_empty;
        }
        break;
    case WIN_STATUS:
        for (int i = 0; i < w->used_rows && w->lines; ++i) {
            tty_curs(window, 1, i);
            clear_to_end_of_line();
            if (w->lines[i] && w->cols > 0) {
                // The copy is blanked along with the screen; otherwise keeps_screen in the status
                // code would take wiped fields for ones still showing.
                std::memset(w->lines[i], ' ', static_cast<std::size_t>(w->cols - 1));
                w->lines[i][w->cols - 1] = '\0';
            }
        }
        game_context.status_redraw_wanted = true;
        break;
    case WIN_MAP:
        game_context.status_redraw_wanted = true;
        [[fallthrough]];
    case WIN_BASE:
        end_glyph_colour();
        clear_screen();
        break;
    case WIN_MENU:
    case WIN_TEXT:
        if (w->active)
            erase_window_area(window, w, true);
        release_window_contents(w, false);
        break;
    }
    w->cur_col = w->cur_row = 0;
}

// What showing means depends on the type: a message window prompts for an unread top line, a text
// or menu window is placed and handed to its paging routine, and the map passes a blocking call on
// to the message window. A window with win_stop set is skipped.
void tty_display_dvwindow(int window, bool blocking)
{
    tty_window* w = tty_window_of(window);
    note_last_window(window);
    if (w->flags & win_stop)
        return;
    if (!tty_display)
        return;
    tty_display->raw_lines = 0;

    switch (w->type) {
    case WIN_MESSAGE:
        if (tty_display->top_line_state == top_line_unread) {
            show_more_prompt();
            // Set again whatever state the prompt leaves, because tty_clear_dvwindow does nothing
            // for a top line marked empty.
            tty_display->top_line_state = top_line_unread;
            tty_clear_dvwindow(window);
        } else {
            tty_display->top_line_state = top_line_empty;
        }
        w->cur_col = w->cur_row = 0;
        if (!w->active)
            windows_up = true;
        break;
    case WIN_MAP:
        end_glyph_colour();
        if (blocking) {
            // An empty top line is marked unread because the message window prompts in that state
            // alone; this is how a blocking call on the map waits.
            if (tty_display->top_line_state == top_line_empty)
                tty_display->top_line_state = top_line_unread;
            tty_display_dvwindow(message_window, true);
            return;
        }
        flush_output();
        break;
    case WIN_BASE:
        flush_output();
        break;
    case WIN_TEXT:
    case WIN_MENU: {
        if (w->type == WIN_TEXT)
            w->used_cols = tty_display->cols;
        w->active = 1;
        const int width = tty_display->cols;
        if (w->type == WIN_TEXT) {
            w->col_offset = 0;
        } else {
            // Starts at half the width, at most 82, or further left for a wide menu: on 80
            // columns, 30 used give min(40, 49) = 40 and 50 used give 29. A negative result
            // becomes 0.
            int offset = std::min(std::min(width / 2, 82), width - w->used_cols - 1);
            w->col_offset = static_cast<std::int16_t>(offset < 0 ? 0 : offset);
            w->row_offset = 0;
        }
        if (tty_display->top_line_state == top_line_unread)
            tty_display_dvwindow(message_window, true);
        // A window with fewer rows than the screen is laid over it when menu_overlay is on;
        // otherwise it starts at the left edge and the screen is cleared for it.
        if (w->used_rows < tty_display->rows && iflags.menu_overlay) {
            if (tty_window_or_null(message_window))
                tty_clear_dvwindow(message_window);
        } else {
            w->col_offset = 0;
            if (w->row_offset != 0 || iflags.menu_overlay) {
                tty_curs(window, 1, 0);
                clear_to_end_of_screen();
            } else {
                clear_screen();
            }
            tty_display->top_line_state = top_line_empty;
        }
        // A menu window that holds stored text lines is shown as text; the item menu is the case
        // with rows but no lines.
        if (w->lines || w->used_rows == 0)
            process_text_window(window, w);
        else
            process_menu_window(window, w);
        break;
    }
    case WIN_STATUS:
        break;
    }
    w->active = 1;
}

// Takes the window off the screen but keeps its slot and contents. A message window first shows a
// pending top line, so that it is seen before the window goes inactive.
void tty_dismiss_dvwindow(int window)
{
    tty_window* w = tty_window_of(window);
    switch (w->type) {
    case WIN_MESSAGE:
        if (tty_display && tty_display->top_line_state != top_line_empty)
            tty_display_dvwindow(window, true);
        [[fallthrough]];
    case WIN_STATUS:
    case WIN_MAP:
    case WIN_BASE:
        if (tty_display && tty_window_or_null(tty_base_window))
            tty_curs(tty_base_window, 1, tty_display->rows - 1);
        w->active = 0;
        break;
    case WIN_MENU:
    case WIN_TEXT:
        if (w->active) {
            if (windows_up)
                erase_window_area(window, w, false);
            w->active = 0;
        }
        break;
    }
    w->flags = 0;
}

// Picks the narrowest repair: a window with a column offset needs only its corner cleared and the
// map under it sent again, one with a row offset everything from its first row down, and any other
// the whole screen, which is left blank or redrawn as clear says.
void erase_window_area(int window, tty_window* w, bool clear)
{
    if (w->col_offset != 0) {
        clear_screen_corner(w->col_offset, w->used_rows + 1);
    } else if (w->row_offset != 0) {
        tty_curs(window, 1, 0);
        clear_to_end_of_screen();
    } else if (clear) {
        clear_screen();
    } else {
        redraw_screen();
    }
}

// Clears rows 0 to n - 1 from column x on and sends the map cells under them again. With a row
// offset of 1 and no clipping, screen row 5 is map row 4. If n reaches the status window's first
// row, the status is refreshed as well.
void clear_screen_corner(int x, int n)
{
    if (!tty_display || !tty_window_or_null(tty_base_window))
        return;
    tty_window* map = tty_window_or_null(map_window);
    for (int y = 0; y < n; ++y) {
        tty_curs(tty_base_window, x, y);
        end_glyph_colour();
        clear_to_end_of_line();
        if (!map || y < map->row_offset || y + map_clip.clip_y >= map_redraw_rows)
            continue;
        resend_row(x + map_clip.clip_x - map->col_offset, map_columns - 1,
                   y + map_clip.clip_y - map->row_offset);
    }
    end_glyph_colour();
    tty_window* status = tty_window_or_null(status_window);
    if (status && n >= status->row_offset) {
        game_context.status_redraw_wanted = true;
        refresh_status();
    }
}

// Dismisses an active window first, while the sizes needed to erase it still stand; then the
// contents, the record and the slot go, and the slot can be taken again.
void tty_destroy_dvwindow(int window)
{
    tty_window* w = tty_window_of(window);
    if (w->active)
        tty_dismiss_dvwindow(window);
    if (w->type == WIN_MESSAGE)
        windows_up = false;
    else if (w->type == WIN_MAP)
        clear_screen();
    release_window_contents(w, true);
    std::free(w);
    tty_windows[window] = nullptr;
}

// Frees the lines, menu items, page table and prompt text. With free_arrays false the line arrays
// and their row count stay, so a cleared window can be filled again without growing.
void release_window_contents(tty_window* w, bool free_arrays)
{
    if (w->lines) {
        // A message window starts with used_rows at 0 though its array has rows entries, so the
        // count is raised to visit them all.
        if (w->type == WIN_MESSAGE && w->rows > w->used_rows)
            w->used_rows = w->rows;
        for (int i = 0; i < w->used_rows && i < w->rows; ++i) {
            std::free(w->lines[i]);
            w->lines[i] = nullptr;
            w->line_sizes[i] = 0;
        }
        if (free_arrays) {
            std::free(w->lines);
            std::free(w->line_sizes);
            w->lines = nullptr;
            w->line_sizes = nullptr;
            w->rows = 0;
        }
    }
    w->used_rows = w->used_cols = 0;
    free_menu_items(w->items);
    w->items = nullptr;
    std::free(w->page_starts);
    w->page_starts = nullptr;
    w->page_slots = w->page_count = w->item_count = 0;
    w->select_how = 0;
    std::free(w->more_text);
    w->more_text = nullptr;
}

// Sets the window's cursor, with columns from 1 and rows from 0, and moves the screen cursor
// unless it is there already. Map position 10, 5 with a row offset of 1 and no clipping becomes
// screen column 9, row 6.
void tty_curs(int window, int x, int y)
{
    tty_window* w = tty_window_of(window);
    note_last_window(window);
    w->cur_col = x - 1;
    w->cur_row = y;
    // A position outside the window is a debug trace of its own; with no
    // debug traces enabled it is simply used.
    if (!tty_display)
        return;
    int col = x - 1 + w->col_offset;
    int row = y + w->row_offset;
    if (w->type == WIN_MAP && map_clip.clipping) {
        col -= map_clip.clip_x;
        row -= map_clip.clip_y;
    }
    if (col == tty_display->cur_col && row == tty_display->cur_row)
        return;
    if (w->type == WIN_MAP)
        end_glyph_colour();
    tty_display->cur_col = static_cast<std::int16_t>(col);
    tty_display->cur_row = static_cast<std::int16_t>(row);
    move_cursor(col, row);
}

// Text for a window that isn't open is printed raw instead of being lost. win_stop silences the
// other windows but not the message window, whose text is still passed on.
void tty_putstr(int window, int attr, const char* text)
{
    kanji_put_byte(0);
    tty_window* w = tty_window_or_null(window);
    if (!w) {
        if (text)
            tty_raw_print(text);
        kanji_put_byte(0);
        return;
    }
    if (!text || ((w->flags & win_stop) && w->type != WIN_MESSAGE) || !tty_display) {
        kanji_put_byte(0);
        return;
    }
    // Text as wide as the screen, or with a newline, is first made one line of at most 254 bytes;
    // messages are left as they are.
    if (w->type != WIN_MESSAGE
        && (std::strlen(text) >= static_cast<std::size_t>(tty_display->cols) || holds_newline(text)))
        text = compress_text(text);

    switch (w->type) {
    case WIN_MESSAGE:
        play_msg_sounds(text);
        if (attr & ATTR_NOHISTORY) {
            save_top_line_to_history();
            replace_top_line(text);
        } else {
            update_top_line(text);
        }
        break;
    case WIN_MAP:
    case WIN_BASE: {
        const bool base = w->type == WIN_BASE;
        // Brings the screen cursor back to this window's own place, since other windows may have
        // written in between.
        tty_curs(window, w->cur_col + 1, w->cur_row);
        if (attr != 0)
            attribute_on(attr);
        put_window_text(w, window, text, base, base ? kanji_put_byte : plain_kanji_output);
        w->cur_col = 0;
        ++w->cur_row;
        if (attr != 0)
            attribute_off(attr);
        break;
    }
    case WIN_TEXT:
    case WIN_MENU:
        put_text_line(window, w, attr, text);
        break;
    case WIN_STATUS:
        break;
    }
    kanji_put_byte(0);
}

void put_symbol(int window, int x, int y, unsigned char byte)
{
    tty_window* w = tty_window_of(window);
    switch (w->type) {
    case WIN_MAP:
    case WIN_BASE:
        tty_curs(window, x, y);
        if (w->type == WIN_MAP)
            plain_kanji_output(byte);
        else
            kanji_put_byte(byte);
        ++w->cur_col;
        if (tty_display)
            ++tty_display->cur_col;
        break;
    default:
        impossible("Can't putsym to window type %d", w->type);
        break;
    }
}

void tty_raw_print(const char* text)
{
    // Counted so that tty_wait_synch knows raw output is waiting to be read.
    if (tty_display)
        ++tty_display->raw_lines;
    console_printf("%s\n", text ? text : "");
}

void tty_raw_print_bold(const char* text)
{
    if (tty_display)
        ++tty_display->raw_lines;
    attribute_on(attr_bold);
    console_printf("%s", text ? text : "");
    attribute_off(attr_bold);
    console_printf("\n");
}

int tty_dvgetch()
{
    flush_output();
    if (tty_window* m = tty_window_or_null(message_window))
        m->flags &= ~win_stop;
    int key = program_state.debug_fuzzer ? random_test_key() : console_getch();
    // A result of 0 or -1 becomes 27, the ASCII escape code, so callers never get either.
    if (key == 0 || key == -1)
        key = 27;
    if (tty_display && tty_display->top_line_state == top_line_unread)
        tty_display->top_line_state = top_line_seen;
    return key;
}

int tty_dv_poskey(int* x, int* y, int* modifier)
{
    flush_output();
    if (tty_window* m = tty_window_or_null(message_window))
        m->flags &= ~win_stop;
    int key = program_state.debug_fuzzer ? random_test_key() : console_poskey(x, y, modifier);
    // Key 0 turns into 27 only with a modifier of 0 or -1; with any other modifier it is handed on
    // as it is, along with the position.
    if (key == 0 && modifier && (*modifier == 0 || *modifier == -1))
        key = 27;
    if (tty_display && tty_display->top_line_state == top_line_unread)
        tty_display->top_line_state = top_line_seen;
    return key;
}

void tty_mark_synch()
{
    flush_output();
}

// Waits for Enter when raw lines have been printed since the last display. Otherwise it shows the
// map and then restores what was interrupted: the prompt text if a prompt was open, or the
// question if a line was being read.
void tty_wait_synch()
{
    if (!tty_display || tty_display->raw_lines != 0) {
        wait_for_enter("to continue");
        if (tty_display)
            tty_display->raw_lines = 0;
    } else {
        if (tty_window_or_null(map_window))
            tty_display_dvwindow(map_window, false);
        tty_window* m = tty_window_or_null(message_window);
        if (tty_display->more_depth != 0) {
            if (m)
                append_top_line(more_prompt_text);
        } else if (tty_display->read_depth > (program_state.end_started ? 1 : 0)) {
            // A read was interrupted: show the question again.
            tty_display->top_line_state = top_line_reading;
            tty_doprev_message();
            tty_doprev_message();
            ++tty_display->interrupts;
        }
    }
    flush_output();
}

void tty_option_changed(const char* option)
{
    if (option && std::strcmp(option, "statuslines") == 0 && windows_up)
        rebuild_status_window();
    console_option_changed(option);
}

// Deletes the level files, then gives the console back with the text, and ends the program last,
// since the windows have to be closed while it still runs.
void abandon_game(const char* text)
{
    delete_all_level_files();
    tty_exit_dvwindows(text);
    terminate_game(0);
}
