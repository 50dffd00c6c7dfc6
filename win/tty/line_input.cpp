// The console port's line editor on the message line. It keeps two-byte
// characters whole when erasing, echoes typed bytes as they come, and can
// offer a completion past the cursor that Enter accepts.
#include "win/tty/line_input.h"

#include <cstring>
#include <string>

#include "core/commands/command_table.h"
#include "core/commands/dispatch.h"
#include "core/commands/extended_commands.h"
#include "core/frame/message.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/options/flags.h"
#include "jp/kanji.h"
#include "jp/typed_line.h"
#include "win/tty/console_screen.h"
#include "win/tty/message_line.h"
#include "win/tty/tty_windows.h"

namespace {

constexpr int escape = 27;
constexpr int ctrl_p = 16;
constexpr int delete_key = 127;
// The most bytes a typed line holds, and the highest byte it takes.
constexpr int line_max = 80;
constexpr int highest_typed_byte = 254;
constexpr int buffer_size = 256;

// An extended command is being read: its line stays out of the history.
bool reading_ext_cmd = false;

// The blank and the line go in only when the prompt leaves room for the blank and a terminating
// null. The second copy is given just the space that remains, so a prompt that fills top_line
// leaves the line out.
void set_top_line(const char* prompt, const char* line)
{
    copy_whole(top_line, prompt, top_line_size);
    std::size_t used = std::strlen(top_line);
    if (used + 1 < static_cast<std::size_t>(top_line_size)) {
        top_line[used] = ' ';
        copy_whole(top_line + used + 1, line, top_line_size - used - 1);
    }
}

// The prompt, a blank and the line, as the top line shows them.
std::string prompt_and_line(const char* prompt, const char* line)
{
    return std::string(prompt) + ' ' + line;
}

// Writes n blanks and then steps back n columns, so the cursor ends where it began; with n of 0
// nothing is written.
void blanks_then_back(int n)
{
    for (int i = 0; i < n; ++i)
        top_line_put_byte(' ');
    for (int i = 0; i < n; ++i)
        top_line_put_byte('\b');
}

// Takes a typed byte off the screen, and with it any completion shown past it.
void rub_out_on_top_line(const typed_line& line)
{
    top_line_put_byte('\b');
    blanks_then_back(static_cast<int>(std::strlen(line.text + line.length)));
}

} // namespace

// Runs the edit loop until Enter or a cancel. line holds the whole text and typed.length marks how
// much of it the player typed: after "pr" completed to "pray" the length is 2 while the string has
// 4 bytes, and Enter returns all 4. The buffer must hold 256 bytes.
void read_line_hooked(const char* prompt, char* buffer, bool (*completion)(char* text))
{
    tty_window* m = tty_window_or_null(message_window);
    if (!m || !tty_display) {
        copy_whole(buffer, "\033", buffer_size);
        return;
    }
    // A message not yet read gets its "--More--" before the prompt replaces it, unless win_stop is
    // set on the message window.
    if (tty_display->top_line_state == top_line_unread && !(m->flags & win_stop))
        show_more_prompt();
    m->flags &= ~win_stop;
    tty_display->top_line_state = top_line_reading;
    // Raised for the length of the read and lowered again after the loop, so each way out of the
    // loop must be a break, not a return.
    ++tty_display->read_depth;

    // The prompt alone stays out of the history, because the finished line is added together with
    // it at the end.
    msg_with_flags(msg_flag_skip_rules | msg_flag_no_history, "%s ", prompt);

    char line[buffer_size] = "";
    // The typed bytes; a completion may follow them.
    typed_line typed{line, 0, line_max, false};
    for (;;) {
        set_top_line(prompt, line);
        int key = read_queued_key();
        // ESC on a line with text only empties it, so cancelling takes a second ESC. An input
        // result of -1 cancels at once, text or not.
        if (key == escape && line[0]) {
            typed_line_clear(typed);
            rewrite_prompt(prompt_and_line(prompt, line).c_str());
            continue;
        }
        if (key == escape || key == -1) {
            copy_whole(line, "\033", sizeof line);
            break;
        }
        // A pending interrupt is used up here, one for each key, and cuts the suggestion off so
        // that only the typed bytes remain.
        if (tty_display->interrupts > 0) {
            --tty_display->interrupts;
            line[typed.length] = '\0';
        }
        if (key == ctrl_p) {
            recall_at_prompt(prompt_and_line(prompt, line).c_str());
            continue;
        }
        end_recall_at_prompt(prompt_and_line(prompt, line).c_str());

        if (key == erase_key || key == '\b') {
            if (typed_line_erase(typed, rub_out_on_top_line) == 0)
                tty_dvbell();
            continue;
        }
        if (key == '\n' || key == '\r')
            break;
        if (key == kill_key || key == delete_key) {
            // The order matters: the suggestion is blanked while the cursor still stands at the
            // end of the typed bytes, then those are erased, and the clearing comes last because
            // both steps need typed.length.
            blanks_then_back(static_cast<int>(std::strlen(line + typed.length)));
            erase_chars(typed.length);
            typed_line_clear(typed);
            continue;
        }
        // Measured before the new byte is stored, to know how far the old suggestion reached. With
        // "p" typed and "pray" shown, typing 'x' gives a length of 2 against an old end of 4, so
        // two blanks wipe the "ay".
        const int old_end = static_cast<int>(std::strlen(line));
        if (!typed_line_store(typed, key, highest_typed_byte)) {
            tty_dvbell();
            continue;
        }
        top_line_echo_byte(static_cast<unsigned char>(key));
        // No completion is tried after the first half of a two-byte character, as the text does
        // not yet end on a whole one.
        if (completion && !splits_sjis_pair(line, typed.length) && completion(line)) {
            // The completion stays past the cursor as a suggestion.
            const char* rest = line + typed.length;
            for (const char* p = rest; *p; ++p)
                top_line_echo_byte(static_cast<unsigned char>(*p));
            for (const char* p = rest; *p; ++p)
                top_line_put_byte('\b');
        } else if (old_end > typed.length) {
            blanks_then_back(old_end - typed.length);
        }
    }

    // Marked as seen, the finished line does not make the next read ask for "--More--".
    tty_display->top_line_state = top_line_seen;
    --tty_display->read_depth;
    live_port.clear_dvwindow(message_window);
    copy_whole(buffer, to_internal_kcode(line), buffer_size);
    if (reading_ext_cmd) {
        top_line[0] = '\0';
    } else {
        set_top_line(prompt, line);
        msg_history_add(top_line);
    }
}

void tty_getlin(const char* prompt, char* buffer)
{
    reading_ext_cmd = false;
    read_line_hooked(prompt, buffer, nullptr);
}

// Succeeds only when exactly one offered command begins with the text, ignoring case. A second
// match returns false with the text untouched, while success overwrites it with the full name, so
// text needs room for 256 bytes.
bool complete_ext_cmd(char* text)
{
    const std::size_t length = std::strlen(text);
    const extended_command* found = nullptr;
    for (const extended_command* row = extended_command_table; row->name; ++row) {
        if ((row->flags & cmd_not_available) || !(row->flags & cmd_autocomplete))
            continue;
        if ((row->flags & cmd_debug_only) && !game_flags.debug_mode)
            continue;
        if (compare_nocase_n(row->name, text, length) != 0)
            continue;
        if (found)
            return false;
        found = row;
    }
    if (!found)
        return false;
    copy_whole(text, found->name, buffer_size);
    return true;
}

// Returns the command's row in extended_command_table, or -1 for an empty line, a cancel or an
// unknown name.
int tty_get_ext_cmd()
{
    if (iflags.extmenu)
        return choose_extended_command_menu();
    const bool repeating = command_context.replaying;
    char line[buffer_size] = "";
    reading_ext_cmd = true;
    read_line_hooked("#", line, repeating ? nullptr : complete_ext_cmd);
    reading_ext_cmd = false;
    squeeze_spaces(line);
    if (!line[0] || line[0] == escape)
        return -1;

    int row = -1;
    for (int i = 0; extended_command_table[i].name; ++i) {
        if (equal_nocase(extended_command_table[i].name, line)) {
            row = i;
            break;
        }
    }
    if (!repeating) {
        // What is recorded is the finished line, completion included, and not the keys pressed. A
        // replay therefore meets the full name, which is why completion is switched off while
        // repeating.
        for (const char* p = line; *p; ++p)
            record_key(static_cast<unsigned char>(*p));
        record_key('\n');
    }
    if (row < 0) {
        msg_plain("%s:拡張コマンドエラー", line);
        return -1;
    }
    return row;
}
