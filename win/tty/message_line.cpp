// The console port's message line. A new message joins the one on the top
// line while both fit; otherwise the shown one is acknowledged with
// "--More--" first. Shown messages go into the message window's lines, a
// ring of history slots that recall, saving and restoring read.
#include "win/tty/message_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/commands/command_table.h"
#include "core/commands/dispatch.h"
#include "core/commands/input.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/options/flags.h"
#include "jp/kanji.h"
#include "win/tty/console_screen.h"
#include "win/tty/map_output.h"
#include "win/tty/tty_windows.h"

// Messages enter through update_top_line, which joins, breaks or replaces the text kept in
// top_line, and show_top_line sends it through put_byte, where the cursor is tracked and rows
// wrap. The display's top_line_state decides what the next message may do: unread text must be
// joined or acknowledged, seen or empty text may be replaced. Replaced text goes to the ring,
// where used_rows is the next slot to write and used_cols the recall position; both being equal
// stands for top_line itself. Questions, recall and the save code's snapshot all work on this same
// state.
const char more_prompt_text[] = "--More--";
// The newest message, not yet in the ring. It becomes an empty string once
// save_top_line_to_history has stored it.
char top_line[top_line_size];
// The key that ended the last wait: ESC or an accepted key, but 0 after Enter, a -1 from the
// reader or a hangup. Callers that test it reset it first, because a message may be shown without
// any wait.
int last_ack_key = 0;
// Set while a question's line is covered by a recalled message; the next key other than Ctrl-P
// then brings the question back instead of answering it.
bool single_recall_active = false;

namespace {

constexpr int ctrl_p = 16;
constexpr int escape = 27;
// The longest question that reaches the port, in bytes.
constexpr std::size_t query_max = 127;
constexpr std::size_t split_size = 1024;

// A lead byte was written to the top line and its second byte is due.
bool lead_pending = false;

// The history snapshot handed to the save code, and a restore in progress.
char** snapshot = nullptr;
// Index of the next snapshot line that tty_history_get hands out.
int snapshot_next = 0;
bool restoring_history = false;

tty_window* message_record()
{
    return tty_window_or_null(message_window);
}

int state()
{
    // Without a display the line counts as empty, so callers need no check of their own.
    return tty_display ? tty_display->top_line_state : top_line_empty;
}

void set_state(int s)
{
    if (tty_display)
        tty_display->top_line_state = s;
}

void append_whole(char* dest, const char* text, std::size_t size)
{
    // A buffer that is already full is left as it is; otherwise the text is cut to the room behind
    // the present content, terminator included.
    std::size_t used = std::strlen(dest);
    if (used + 1 < size)
        copy_whole(dest + used, text, size - used);
}

// Writes one byte and keeps the display's and the message window's cursor columns equal. Two-byte
// characters arrive in two calls, with lead_pending carrying the state between them, so their
// bytes must come directly after each other.
void put_byte(unsigned char byte, bool echo)
{
    tty_window* m = message_record();
    if (!m)
        panic(echo ? "Putsym window MESSAGE nonexistant" : "Putsym window MESSAGE nonexistent");
    if (!tty_display)
        return;
    const int width = tty_display->cols;
    switch (byte) {
    case '\b':
        // Stepping back from the first column goes to the end of the row above; the column is then
        // lowered as usual. tty_curs counts columns from one, hence width and not width - 1.
        if (tty_display->cur_col == 0 && tty_display->cur_row > 0)
            tty_curs(tty_base_window, width, tty_display->cur_row - 1);
        if (tty_display->cur_col > 0)
            --tty_display->cur_col;
        m->cur_col = tty_display->cur_col;
        lead_pending = false;
        return;
    case '\n':
        clear_to_end_of_line();
        tty_display->cur_col = 0;
        ++tty_display->cur_row;
        m->cur_col = 0;
        m->cur_row = tty_display->cur_row;
        lead_pending = false;
        return;
    default:
        break;
    }
    // Whether this byte is a second half must be read before lead_pending is updated, since a
    // second byte can itself look like a lead byte.
    const bool trail = lead_pending;
    lead_pending = !trail && sjis_lead_byte(byte);
    // A two-byte character never straddles the end of a row.
    if (!trail && tty_display->cur_col >= width - (lead_pending ? 2 : 1)) {
        // The nested newline clears lead_pending, so the value for the byte in hand is kept and
        // put back. With 80 columns a single byte wraps at column 79 and a lead byte at column 78,
        // which leaves the last column unused.
        const bool lead = lead_pending;
        put_byte('\n', echo);
        lead_pending = lead;
    }
    // The first byte on a row wipes what stood there, such as map cells under a wrapped message.
    if (!trail && tty_display->cur_col == 0)
        clear_to_end_of_line();
    if (echo)
        plain_kanji_output(byte);
    else
        kanji_put_byte(byte);
    ++tty_display->cur_col;
    m->cur_col = tty_display->cur_col;
}

// The message text broken into rows of at most width - 2 bytes.
const char* split_into_rows(const char* text, int width)
{
    static char buffer[split_size];
    std::string rest = text;
    std::string out;
    while (rest.size() >= static_cast<std::size_t>(width)) {
        std::string head, tail;
        split_at_width(rest.c_str(), head, tail, width - 2);
        // A split that makes no progress would loop forever; the remainder is then added unbroken.
        if (head.empty() || tail.size() >= rest.size())
            break;
        out += head;
        out += '\n';
        rest = tail;
    }
    out += rest;
    copy_whole(buffer, out.c_str(), sizeof buffer);
    return buffer;
}

void step_recall_back(tty_window* m)
{
    // Going back from slot 0 wraps to the last one: with 20 rows, 0 becomes 19. An unfilled slot
    // means the ring holds nothing older, so the position returns to used_rows, the top line.
    --m->used_cols;
    if (m->used_cols < 0)
        m->used_cols = m->rows - 1;
    if (!m->lines[m->used_cols])
        m->used_cols = m->used_rows;
}

// "Message History" in a menu window, oldest first, the top line last.
void show_full_history(tty_window* m)
{
    int window = tty_create_dvwindow(WIN_MENU);
    tty_putstr(window, 0, "Message History");
    tty_putstr(window, 0, "");
    // The slot to be written next holds the oldest message once the ring is full. Before that it
    // is empty, and the loop passes over empty slots until it reaches the first message.
    m->used_cols = m->used_rows;
    int i = m->used_cols;
    do {
        if (m->lines[i] && m->lines[i][0])
            tty_putstr(window, 0, m->lines[i]);
        i = (i + 1) % m->rows;
    } while (i != m->used_cols);
    tty_putstr(window, 0, top_line);
    tty_display_dvwindow(window, true);
    tty_destroy_dvwindow(window);
}

void show_reversed_history(tty_window* m)
{
    int window = tty_create_dvwindow(WIN_MENU);
    tty_putstr(window, 0, "Message History");
    tty_putstr(window, 0, "");
    tty_putstr(window, 0, top_line);
    m->used_cols = m->used_rows - 1;
    if (m->used_cols < 0)
        m->used_cols = m->rows - 1;
    do {
        tty_putstr(window, 0, m->lines[m->used_cols]);
        step_recall_back(m);
    } while (m->used_cols != m->used_rows);
    tty_display_dvwindow(window, true);
    tty_destroy_dvwindow(window);
    m->used_cols = m->used_rows;
}

// Collects the ring's lines, oldest first, into a null-terminated array. With purge the strings
// change hands and the ring is left empty; without it the array borrows them and the ring is
// locked.
void take_snapshot(bool purge)
{
    tty_window* m = message_record();
    if (!m || !m->lines)
        return;
    // This must come before the lock, which would turn it into a no-op, and before pointers are
    // collected, since storing a line can free the buffer of the slot it takes.
    save_top_line_to_history();
    // Without purging the snapshot points into the ring, which must not
    // change until the snapshot is given back.
    if (!purge)
        m->flags |= win_lock;
    // One entry more than the ring has rows, for the closing null.
    snapshot = static_cast<char**>(alloc_or_panic(static_cast<std::uint32_t>((m->rows + 1) * sizeof(char*))));
    int out = 0;
    int i = m->used_rows;
    do {
        char* text = m->lines[i];
        if (text && *text) {
            snapshot[out++] = text;
            if (purge) {
                m->lines[i] = nullptr;
                // A size of 0 makes save_top_line_to_history allocate a new buffer for this slot.
                m->line_sizes[i] = 0;
            }
        }
        i = (i + 1) % m->rows;
    } while (i != m->used_rows);
    snapshot[out] = nullptr;
    snapshot_next = 0;
    if (purge)
        m->used_rows = m->used_cols = 0;
}

// The argument must match how the snapshot was taken: purged strings belong to it and are freed,
// borrowed ones stay in the ring, which is unlocked instead.
void free_snapshot(bool purged)
{
    if (!snapshot)
        return;
    if (purged) {
        for (int i = 0; snapshot[i]; ++i)
            std::free(snapshot[i]);
    }
    std::free(snapshot);
    snapshot = nullptr;
    if (!purged) {
        if (tty_window* m = message_record())
            m->flags &= ~win_lock;
    }
}

// A message of the history, put behind the top line without being shown.
void put_into_history(const char* text)
{
    // The previous text moves into the ring first, so a run of calls keeps its order and the last
    // text given stays in top_line.
    save_top_line_to_history();
    copy_whole(top_line, text, sizeof top_line);
    msg_history_add(text);
}

void show_prompt(const char* prompt)
{
    // Kept out of the history here because tty_yn_function records the question together with its
    // answer.
    msg_with_flags(msg_flag_skip_rules | msg_flag_no_history, "%s", prompt);
}

// Ctrl-P while a question reads keys, and the key after a single-style
// recall. True when the key was taken.
bool recall_during_prompt(int key, const char* prompt)
{
    if (key == ctrl_p) {
        recall_at_prompt(prompt);
        return true;
    }
    return end_recall_at_prompt(prompt);
}

// The count after '#' or a first digit; -1 when it was cancelled.
long read_question_count(int first, bool keep_case, int* typed)
{
    long value = 0;
    int length = 0;
    append_top_line("#");
    ++length;
    if (first != '#') {
        const char digit[2] = {static_cast<char>(first), '\0'};
        append_top_line(digit);
        ++length;
        value = first - '0';
    }
    for (;;) {
        int key = read_input_key();
        if (!keep_case && key >= 'A' && key <= 'Z')
            key += 'a' - 'A';
        if (key >= '0' && key <= '9') {
            // Tested before multiplying, so the value stays within 2147483647. From 214748364 a 7
            // is still accepted, but for an 8 the limit is 214748363 and the count is cancelled.
            if (value > (0x7FFFFFFFL - (key - '0')) / 10) {
                value = -1;   // overflow
                break;
            }
            value = value * 10 + (key - '0');
            const char digit[2] = {static_cast<char>(key), '\0'};
            append_top_line(digit);
            ++length;
        } else if (key == 'y' || key == ' ' || key == '\r' || key == '\n') {
            break;
        } else if (key == escape) {
            value = -1;
            break;
        } else if (key == erase_key || key == '\b') {
            // Only the '#' is left, so erasing it gives up the count; the caller removes it from
            // the screen.
            if (length <= 1) {
                value = -1;
                break;
            }
            value /= 10;
            erase_chars(1);
            --length;
        } else {
            value = -1;
            tty_dvbell();
            break;
        }
    }
    *typed = length;
    return value;
}

// The answer of a question whose choices are given.
char read_choice(const char* choices, char def, const char* prompt)
{
    // Digits begin a count only when the choices offer '#'.
    const bool numbers = key_in(choices, '#');
    bool keep_case = false;
    // One capital among the choices makes case matter; otherwise capitals typed are folded to
    // small letters.
    for (const char* p = choices; *p; ++p) {
        if (*p >= 'A' && *p <= 'Z')
            keep_case = true;
    }
    for (;;) {
        int key = read_input_key();
        if (!keep_case && key >= 'A' && key <= 'Z')
            key += 'a' - 'A';
        // Recall is tried before the key is judged, so the key that ends a single recall never
        // counts as an answer.
        if (recall_during_prompt(key, prompt))
            continue;
        const bool digit = numbers && key >= '0' && key <= '9';
        if (key == escape)
            return key_in(choices, 'q') ? 'q' : key_in(choices, 'n') ? 'n' : def;
        if (key == ' ' || key == '\r' || key == '\n')
            return def;
        if (!key_in(choices, key) && !digit) {
            tty_dvbell();
            continue;
        }
        if (key != '#' && !digit)
            return static_cast<char>(key);
        int typed = 0;
        long value = read_question_count(key, keep_case, &typed);
        if (value > 0) {
            question_count = value;
            return '#';
        }
        // A count of zero, typed as "#0" or as '#' and Enter, means no.
        if (value == 0)
            return 'n';
        // A cancelled count is wiped from the line and the question goes on waiting.
        erase_chars(typed);
    }
}

} // namespace

bool key_in(const char* set, int key)
{
    // A key code above 255 is no byte of the set, whatever its low byte.
    if (!set || key <= 0 || key > 255)
        return false;
    for (const char* p = set; *p; ++p) {
        if (static_cast<unsigned char>(*p) == key)
            return true;
    }
    return false;
}

// Copies at most size - 1 bytes, cut where sjis_cut_length allows, and always terminates. The size
// must be at least 1, and the two buffers must not overlap.
void copy_whole(char* dest, const char* text, std::size_t size)
{
    const std::size_t n = sjis_cut_length(text, size - 1);
    std::memcpy(dest, text, n);
    dest[n] = '\0';
}

void rewrite_prompt(const char* shown)
{
    tty_window* m = tty_window_of(message_window);
    tty_clear_dvwindow(message_window);
    // The next recall starts from the newest message again.
    m->used_cols = m->used_rows;
    append_top_line(shown);
}

void recall_at_prompt(const char* shown)
{
    if (iflags.msg_window == 's') {
        // The first recall shows the question itself again.
        if (!single_recall_active)
            tty_doprev_message();
        tty_doprev_message();
        single_recall_active = true;
        return;
    }
    int saved = tty_display->read_depth;
    // tty_doprev_message refuses the list styles while a question is being read, so the depth is
    // lifted for this one call. The list covers the question, which is then written anew.
    tty_display->read_depth = 0;
    tty_doprev_message();
    tty_display->read_depth = saved;
    rewrite_prompt(shown);
}

bool end_recall_at_prompt(const char* shown)
{
    if (!single_recall_active)
        return false;
    single_recall_active = false;
    rewrite_prompt(shown);
    return true;
}

void top_line_put_byte(unsigned char byte)
{
    put_byte(byte, false);
}

void top_line_echo_byte(unsigned char byte)
{
    put_byte(byte, true);
}

void top_line_put_text(const char* text)
{
    for (const char* p = text; *p; ++p)
        put_byte(static_cast<unsigned char>(*p), false);
}

// Each step goes back, overwrites with a blank and goes back again, so n counts bytes, not
// two-byte characters.
void erase_chars(int n)
{
    for (int i = 0; i < n; ++i) {
        top_line_put_byte('\b');
        top_line_put_byte(' ');
        top_line_put_byte('\b');
    }
}

void append_top_line(const char* text)
{
    tty_window* m = tty_window_of(message_window);
    // Output resumes where the message window's own cursor stands, as the terminal cursor may have
    // moved to the map since.
    tty_curs(tty_base_window, m->cur_col + 1, m->cur_row);
    end_glyph_colour();
    top_line_put_text(text);
    clear_to_end_of_line();
    set_state(top_line_unread);
}

void show_top_line(const char* text)
{
    tty_window* m = tty_window_of(message_window);
    // Taken before the state becomes unread, because the test at the end needs to know whether a
    // question was being read.
    const int before = state();
    home_cursor();
    m->cur_col = m->cur_row = 0;
    lead_pending = false;
    end_glyph_colour();
    top_line_put_text(text);
    clear_to_end_of_line();
    set_state(top_line_unread);
    // Text that ran past the first row covers the map and must be acknowledged so those rows can
    // be cleaned up; a question is answered instead.
    if (tty_display && tty_display->cur_row > 0 && before != top_line_reading)
        show_more_prompt();
}

// Text skipped after an ESC still passes through top_line into the history and is merely not
// drawn. The text must not point into top_line, which is changed before the text is copied.
void update_top_line(const char* text)
{
    tty_window* m = tty_window_of(message_window);
    if (!tty_display)
        return;
    const int width = tty_display->cols;
    const bool dying = program_state.death_message_next;
    const std::size_t length = std::strlen(text);

    // Room is kept for the two joining blanks and "--More--". With 80 columns the sum must stay
    // below 72: a shown message of 40 bytes takes one of 28 (71) but not one of 29 (72).
    if ((state() == top_line_unread || (m->flags & win_stop)) && m->cur_row == 0
        && length + std::strlen(top_line) + 3 < static_cast<std::size_t>(width - 8) && !dying) {
        append_whole(top_line, "  ", sizeof top_line);
        append_whole(top_line, text, sizeof top_line);
        m->cur_col += 2;
        if (!(m->flags & win_stop))
            append_top_line(text);
        return;
    }
    if (!(m->flags & win_stop)) {
        if (state() == top_line_unread) {
            show_more_prompt();
        } else if (m->cur_row != 0) {
            clear_screen_corner(1, m->cur_row + 1);
            m->cur_col = m->cur_row = 0;
        }
    }
    save_top_line_to_history();
    const char* rows = length >= static_cast<std::size_t>(width) ? split_into_rows(text, width) : text;
    copy_whole(top_line, rows, sizeof top_line);
    if (dying) {
        // The death message is shown whatever was skipped before it.
        m->flags &= ~win_stop;
        program_state.death_message_next = false;
    }
    if (!(m->flags & win_stop))
        show_top_line(top_line);
}

void replace_top_line(const char* text)
{
    tty_window* m = tty_window_of(message_window);
    if ((m->flags & win_stop) || !tty_display)
        return;
    if (tty_display->cur_row > 0 && state() == top_line_seen)
        tty_clear_dvwindow(message_window);
    m->cur_col = m->cur_row = 0;
    home_cursor();
    clear_to_end_of_line();
    append_top_line(text);
    if (tty_display->cur_row > 0 && state() != top_line_reading)
        set_state(top_line_seen);
}

// Moves top_line into the oldest slot and empties it. While the ring is locked nothing happens and
// top_line keeps its text.
void save_top_line_to_history()
{
    tty_window* m = message_record();
    if (!m || !m->lines || m->rows <= 0)
        return;
    if ((m->flags & win_lock) || !top_line[0])
        return;
    const int slot = m->used_rows;
    std::size_t length = std::strlen(top_line) + 1;
    if (length > static_cast<std::size_t>(m->line_sizes[slot])) {
        std::free(m->lines[slot]);
        // Rounds up to the next multiple of 8, adding a full 8 when already on one: 9 becomes 16,
        // 16 becomes 24. The slack lets later messages reuse the buffer.
        length += 8 - (length & 7);
        m->lines[slot] = static_cast<char*>(alloc_or_panic(static_cast<std::uint32_t>(length)));
        m->line_sizes[slot] = static_cast<std::int16_t>(length);
    }
    std::strcpy(m->lines[slot], top_line);
    top_line[0] = '\0';
    m->used_rows = (slot + 1) % m->rows;
    m->used_cols = m->used_rows;
}

void show_more_prompt()
{
    if (!tty_display)
        return;
    tty_window* m = tty_window_of(message_window);
    // A call made while a prompt is already up returns at once; the depth is set back to 0 on the
    // ways out below.
    if (tty_display->more_depth++ > 0)
        return;
    if (program_state.debug_fuzzer) {
        tty_display->more_depth = 0;
        return;
    }
    if (state() != top_line_empty) {
        tty_curs(tty_base_window, m->cur_col + 1, m->cur_row);
        // The prompt takes 8 columns, so from column 72 of 80 it goes on a new row.
        if (m->cur_col >= tty_display->cols - 8)
            top_line_put_byte('\n');
    }
    if (game_flags.standout)
        attribute_on(attr_bold);
    top_line_put_text(more_prompt_text);
    if (game_flags.standout)
        attribute_off(attr_bold);

    wait_for_dismiss_key("\033 ");
    // After ESC, further messages are not drawn until win_stop is cleared, as by a question or the
    // death message.
    if (last_ack_key == escape)
        m->flags |= win_stop;

    if (state() != top_line_empty && m->cur_row != 0) {
        clear_screen_corner(1, m->cur_row + 1);
        m->cur_col = m->cur_row = 0;
        home_cursor();
    } else if (last_ack_key == escape) {
        m->cur_col = m->cur_row = 0;
        home_cursor();
        clear_to_end_of_line();
    }
    // The text may still be on the screen, but it is acknowledged, so the next message replaces it
    // instead of joining it.
    set_state(top_line_empty);
    tty_display->more_depth = 0;
}

void wait_for_dismiss_key(const char* allowed)
{
    // Read on entry, since ESC overwrites the field below. This extra key is how recall accepts
    // Ctrl-P and a menu choice its own letter.
    const int extra = tty_display ? tty_display->more_extra_key : '\n';
    last_ack_key = 0;
    for (;;) {
        if (program_state.hangup)
            return;
        int key = tty_dvgetch();
        if (key == '\n' || key == '\r' || key == -1)
            return;
        // With line-based input only the end of the line dismisses the prompt.
        if (!iflags.char_at_a_time)
            continue;
        if (key == escape) {
            if (tty_display)
                tty_display->more_extra_key = 1;
            last_ack_key = escape;
            return;
        }
        if (key_in(allowed, key) || (extra != 0 && key == extra) || (extra == '\n' && key == '\r')) {
            last_ack_key = key;
            return;
        }
        tty_dvbell();
    }
}

// In the 's' and 'c' styles each call shows one step and moves used_cols back, so the next call
// continues from there. Ctrl-P at the "--More--" of a wrapped message repeats the loop at once.
int tty_doprev_message()
{
    tty_window* m = message_record();
    if (!m || !m->lines || !tty_display)
        return 0;
    const char style = iflags.msg_window;
    if (style != 's' && tty_display->read_depth > 0)
        return 0;

    switch (style) {
    case 's':
        tty_display->more_extra_key = ctrl_p;
        do {
            last_ack_key = 0;
            if (m->used_cols == m->used_rows)
                show_top_line(top_line);
            else if (m->lines[m->used_cols])
                show_top_line(m->lines[m->used_cols]);
            step_recall_back(m);
        } while (last_ack_key == ctrl_p);
        tty_display->more_extra_key = 0;
        break;
    case 'f':
        show_full_history(m);
        m->used_cols = m->used_rows;
        break;
    case 'c': {
        tty_display->more_extra_key = ctrl_p;
        do {
            last_ack_key = 0;
            // The slot written last: with 20 rows and used_rows at 0 this is 19. Style 'c' shows
            // the top line first, then this message, then the whole list, and starts over.
            const int before = (m->used_rows + m->rows - 1) % m->rows;
            if (m->used_cols == m->used_rows) {
                show_top_line(top_line);
                step_recall_back(m);
            } else if (m->used_cols == before && m->lines[m->used_cols]) {
                show_top_line(m->lines[m->used_cols]);
                step_recall_back(m);
            } else {
                show_full_history(m);
                m->used_cols = m->used_rows;
            }
        } while (last_ack_key == ctrl_p);
        tty_display->more_extra_key = 0;
        break;
    }
    default:
        last_ack_key = 0;
        show_reversed_history(m);
        break;
    }
    return 0;
}

// Called with init once and then until it returns null. The strings belong to the ring, which
// stays locked until that last call releases it.
const char* tty_history_get(bool init)
{
    if (init) {
        free_snapshot(false);
        take_snapshot(false);
    }
    if (!snapshot)
        return nullptr;
    const char* text = snapshot[snapshot_next];
    if (text) {
        ++snapshot_next;
        return text;
    }
    free_snapshot(false);
    return nullptr;
}

// The first restoring call empties the ring into the snapshot, each text is then added, and a null
// text ends the restore by adding the set-aside messages and freeing them.
void tty_history_put(const char* text, bool restoring)
{
    if (restoring && !restoring_history) {
        // The messages of this run so far go back behind the restored ones.
        free_snapshot(false);
        take_snapshot(true);
        restoring_history = true;
        msg_history.next = 0;
    }
    if (text) {
        put_into_history(text);
        return;
    }
    if (snapshot && restoring_history) {
        for (int i = 0; snapshot[i]; ++i)
            put_into_history(snapshot[i]);
        free_snapshot(true);
    }
    restoring_history = false;
}

void reset_message_history_state()
{
    // During a restore the snapshot owns its strings; otherwise they belong to the ring.
    free_snapshot(restoring_history);
    restoring_history = false;
    single_recall_active = false;
    top_line[0] = '\0';
    lead_pending = false;
}

char tty_yn_function(const char* query, const char* choices, char def)
{
    question_count = 0;
    tty_window* m = message_record();
    if (!m || !tty_display) {
        // No message line yet: the question goes out as raw text.
        tty_raw_print(query);
        int key = tty_dvgetch();
        return key == escape ? (key_in(choices, 'q') ? 'q' : key_in(choices, 'n') ? 'n' : def)
                             : static_cast<char>(key);
    }
    // An unread message must be acknowledged before the question takes its place.
    if (state() == top_line_unread && !(m->flags & win_stop))
        show_more_prompt();
    m->flags &= ~win_stop;
    // In this state update_top_line neither joins the question to older text nor asks for
    // "--More--", and show_top_line lets it wrap without one.
    set_state(top_line_reading);
    ++tty_display->read_depth;

    char prompt[top_line_size];
    char answer;
    copy_whole(prompt, query ? query : "", query_max + 1);
    if (choices) {
        char shown[256];
        copy_whole(shown, choices, sizeof shown);
        // Choices after an ESC are accepted but not shown.
        if (char* esc = std::strchr(shown, escape))
            *esc = '\0';
        char tail[300];
        std::snprintf(tail, sizeof tail, " [%s]", shown);
        append_whole(prompt, tail, sizeof prompt);
        if (def) {
            std::snprintf(tail, sizeof tail, " (%c)", def);
            append_whole(prompt, tail, sizeof prompt);
        }
        append_whole(prompt, " ", sizeof prompt);
        show_prompt(prompt);
        // The full choices are passed, not the shortened copy, so the hidden ones are accepted
        // too.
        answer = read_choice(choices, def, prompt);
    } else {
        append_whole(prompt, " ", sizeof prompt);
        show_prompt(prompt);
        answer = static_cast<char>(read_input_key());
    }
    single_recall_active = false;

    char tail[key_display_name_size + 24];
    if (question_count)
        std::snprintf(tail, sizeof tail, "#%ld", question_count);
    else
        key_display_name(static_cast<unsigned char>(answer), tail);
    // The line is rebuilt as question plus answer, such as "#5" for a count, so recall and the
    // ring show both.
    copy_whole(top_line, prompt, sizeof top_line);
    append_whole(top_line, tail, sizeof top_line);
    msg_history_add(top_line);

    --tty_display->read_depth;
    set_state(top_line_seen);
    if (tty_display->interrupts > 0)
        --tty_display->interrupts;
    if (m->cur_row > 0)
        tty_clear_dvwindow(message_window);
    return answer;
}

char tty_message_choice(char key, int how, const char* text)
{
    if (how == PICK_NONE || !tty_display || !message_record()) {
        msg_plain("%s", text);
        return 0;
    }
    // Lets the item's own letter dismiss the "--More--".
    tty_display->more_extra_key = key;
    last_ack_key = 0;
    tty_putstr(message_window, 0, text);
    if (state() == top_line_unread) {
        show_more_prompt();
        set_state(top_line_unread);
        tty_clear_dvwindow(message_window);
    }
    message_record()->flags &= ~win_stop;
    tty_display->more_extra_key = 0;
    // The letter counts as a pick for PICK_ONE alone; ESC is passed on in either case, and any
    // other dismissal gives 0.
    if (last_ack_key == escape || (how == PICK_ONE && last_ack_key == static_cast<unsigned char>(key)))
        return static_cast<char>(last_ack_key);
    return 0;
}
