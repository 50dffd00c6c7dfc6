// Direction, count and question input: the direction question with its help
// window, the count reader, the one-key question and the typed confirmation.
#include "core/commands/input.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "core/commands/command_table.h"
#include "core/commands/dispatch.h"
#include "core/commands/extended_commands.h"
#include "core/display/display.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/text_compare.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/monsters/monsters.h"
#include "core/options/flags.h"
#include "core/options/paniclog.h"
#include "jp/kanji.h"

namespace {

// Turns keystrokes into the answers a command needs and leaves a chosen direction in the shared
// hero.dx, dy and dz, where callers pick it up. ask_direction drives that part: it gets a key,
// lets move_key_to_direction fill the step, has direction_allowed veto it for the hero's form, and
// falls back on direction_help for keys that are no direction. ask_adjacent_spot builds on it to
// name a map square. Counts are read key by key in read_count, while ask_choice wraps the port's
// one-key question and confirm_yes_no uses either that or a typed line.
constexpr const char* invalid_direction_text = "無効な方向指定です！";

// Bit of game_flags.confirm_actions: "no" must be typed to refuse, too.
constexpr int confirm_paranoid_confirm = 0x1;

bool in_grid_bug_form()
{
    return hero.cur_form == PM_GRID_BUG;
}

bool is_ascii_letter(int key)
{
    return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
}

// What a control key does, as the key help shows it; null when nothing.
const char* control_key_meaning(int key, char* buf, std::size_t size)
{
    // The action is looked up first, so buf is left untouched when the key does nothing; callers
    // must test the result before printing buf.
    const char* action = describe_key_action(key);
    if (!action)
        return nullptr;
    char name[key_display_name_size];
    std::snprintf(buf, size, "%-8s%s.", key_display_name(key, name), action);
    return buf;
}

// The verb of a prefix for the direction help; code 0 has none.
const char* prefix_verb(int code)
{
    switch (code) {
    case SK_RUN:
    case SK_RUN_NOPICKUP:
        return "走る";
    case SK_RUN_NUMPAD:
        return key_layout.number_pad ? "走る" : "do that";
    case SK_RUSH:
        return "突進する";
    case SK_FIGHT:
        return "戦う";
    case SK_FIGHT_NUMPAD:
        return key_layout.number_pad ? "戦う" : "do that";
    case SK_NOPICKUP:
        return "移動する";
    default:
        return "";
    }
}

void put_line(int window, const char* text)
{
    live_port.putstr(window, 0, text);
}

} // namespace

int ascii_lower(int key)
{
    // The test covers plain ASCII letters only, so control codes and bytes above 0x7f pass through
    // unchanged.
    return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
}

int ascii_upper(int key)
{
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

bool valid_map_xy(int x, int y)
{
    // Column 0 is rejected although row 0 is valid: (0, 5) gives false, (1, 0) and (79, 20) give
    // true.
    return x >= 1 && x <= MAP_COLUMNS - 1 && y >= 0 && y <= MAP_ROWS - 1;
}

bool move_key_to_direction(int key)
{
    // dz is cleared even for a key that matches nothing, so a caller that gets false can test dz
    // to tell an up or down key from a key that is no direction.
    hero.dz = 0;
    // strchr also matches the terminating zero and converts its argument to char, so key 0 would
    // be found past the last direction and 0x168 would pass for 'h' (0x68). Both are refused
    // before the search.
    if (key <= 0 || key > 0xff)
        return false;
    const char* found = std::strchr(key_layout.direction_keys, key);
    if (!found)
        return false;
    // The position of the key in the string is the direction index, so the key string and the
    // three step tables must keep the same order.
    int index = static_cast<int>(found - key_layout.direction_keys);
    hero.dx = direction_dx[index];
    hero.dy = direction_dy[index];
    hero.dz = direction_dz[index];
    return hero.dz == 0;
}

bool direction_allowed()
{
    if (hero.dx == 0 && hero.dy == 0)
        return false;
    // Both components are non-zero only for a diagonal. Clearing them keeps the refused step from
    // staying behind in the hero.
    if (hero.dx != 0 && hero.dy != 0 && in_grid_bug_form()) {
        hero.dx = hero.dy = 0;
        return false;
    }
    return true;
}

bool ask_direction(const char* prompt)
{
    const bool explain_control_keys = prompt && prompt[0] == '^';
    const char* question = (!prompt || prompt[0] == '^') ? "どの方向？" : prompt;
    for (;;) {
        int key;
        // A replayed command or a queued click already holds its answer, so the key is read
        // without showing the question. In the other branch the cast keeps a high byte positive
        // where char is signed.
        if (command_context.replaying || (click_queue && *click_queue))
            key = read_input_key();
        else
            key = static_cast<unsigned char>(ask_choice(question, nullptr, '\0'));
        live_port.clear_dvwindow(message_window);
        // Redraw keys are handled before record_key, so they are not recorded as the answer, and
        // the question is put again.
        if (is_redraw_key(key)) {
            redraw_command();
            continue;
        }
        record_key(key);

        // The self keys are tested ahead of the direction keys and count as a successful choice
        // with all three components zero. Callers must therefore accept a zero step when this
        // returns true.
        if (key == special_keys[SK_GETDIR_SELF] || key == special_keys[SK_GETDIR_SELF2]) {
            hero.dx = hero.dy = hero.dz = 0;
            return true;
        }
        bool compass = move_key_to_direction(key);
        if (compass && !direction_allowed()) {
            msg_you_cannot("向きに自分自身を指定できない．");
            return false;
        }
        // Neither a compass key nor up or down. Space, return, newline and escape cancel silently;
        // other keys lead to the help or a message.
        if (!compass && hero.dz == 0) {
            if (key == ' ' || key == '\r' || key == '\n' || key == '\033')
                return false;
            bool help_key = key == special_keys[SK_GETDIR_HELP];
            bool shown = false;
            // Passing key 0 switches off the control-key hint, as 0 is neither a letter nor '['.
            // The help key passes no text, so its window carries neither an error line nor the
            // note about turning cmdassist off.
            if (help_key || iflags.cmdassist)
                shown = direction_help(explain_control_keys ? key : 0, 0,
                                       help_key ? nullptr : invalid_direction_text);
            // Only a requested help window leads back to the question. A wrong key ends the
            // command even if help was shown for it.
            if (help_key && shown)
                continue;
            if (!shown)
                msg_plain("ずいぶんと奇妙な方向だ！");
            return false;
        }
        // Up and down return before the random roll, so stunning and confusion disturb only
        // horizontal directions.
        if (hero.dz != 0)
            return true;
        // A stunned hero always gets a random direction, a confused one only when rn2(5) gives 0.
        // The roll is skipped when stunned, so that case draws no number for it.
        if (prop_in_force(prop_stunned) || (prop_in_force(prop_confused) && rn2(5) == 0))
            random_direction();
        return true;
    }
}

bool direction_help(int key, int prefix_code, const char* text)
{
    // Codes outside the run prefixes' range are treated as no prefix, which selects the general
    // help.
    if (prefix_code < SK_RUN || prefix_code > SK_RUN_NOPICKUP)
        prefix_code = 0;
    const bool prefix = prefix_code != 0;
    const char* verb = prefix_verb(prefix_code);

    char line[256] = "";
    if (prefix) {
        bool self = key == special_keys[SK_GETDIR_SELF]
            || (key_layout.number_pad && key == special_keys[SK_GETDIR_SELF2]);
        if (self)
            std::snprintf(line, sizeof line, "自分自身に%s%sことはできない．", verb, "");
        else if (key == '<' || key == '>')
            std::snprintf(line, sizeof line, "%s%sことはできない．",
                          key == '<' ? "上方向に" : "下方向に", verb);
    }

    // With cmdassist off a prefix error gets a single message instead of a window, and still
    // counts as shown.
    if (prefix && !iflags.cmdassist) {
        if (line[0])
            msg_plain("%s", line);
        else
            msg_plain("'%s'接頭辞には不正な方向．", ctrl_char_text(special_keys[prefix_code]));
        return true;
    }

    int window = live_port.create_dvwindow(WIN_TEXT);
    // Without a window nothing was shown; ask_direction then falls back on its plain message.
    if (window == WIN_NONE)
        return false;
    char buf[256];
    if (line[0]) {
        put_line(window, line);
        put_line(window, "");
    } else if (text) {
        std::snprintf(buf, sizeof buf, "cmdassist: %s", text);
        put_line(window, buf);
        put_line(window, "");
    }
    if (!prefix && (is_ascii_letter(key) || key == '[')) {
        // A letter typed where its control key was meant, such as 'd'
        // for the kick command ^D.
        const int upper = ascii_upper(key);
        const bool debug_letter = std::strchr("EFGIVW", upper) != nullptr;
        char meaning[256];
        // Subtracting 64 turns a capital into its control code: 'd' becomes 'D' (68) and then 4,
        // which is ^D. '[' (91) gives 27, escape. Letters in the debug set are explained only in
        // debug mode.
        if (control_key_meaning(upper - 64, meaning, sizeof meaning)
            && (!debug_letter || game_flags.debug_mode)) {
            std::snprintf(buf, sizeof buf, "Are you trying to use ^%c%s?", upper,
                          debug_letter ? "" : " as specified in the Guidebook");
            put_line(window, buf);
            put_line(window, "");
            put_line(window, meaning);
            put_line(window, "");
            put_line(window, "To use that command, hold down the <Ctrl> key as a shift");
            std::snprintf(buf, sizeof buf, "and press the <%c> key.", key);
            put_line(window, buf);
            put_line(window, "");
        }
    }
    std::snprintf(buf, sizeof buf, "%s%s%s有効な方向指定は:", prefix ? verb : "",
                  prefix ? "ための" : "", in_grid_bug_form() ? " 現在の姿での" : "");
    put_line(window, buf);
    show_direction_rose(window, prefix ? ' ' : '.', in_grid_bug_form());
    if (!prefix || prefix_code == SK_NOPICKUP) {
        put_line(window, "");
        put_line(window, "          <  上");
        put_line(window, "          >  下");
        if (!prefix) {
            int self = special_keys[key_layout.number_pad ? SK_GETDIR_SELF2 : SK_GETDIR_SELF];
            std::snprintf(buf, sizeof buf, "       %4s  自分に向ける", ctrl_char_text(self));
            put_line(window, buf);
        }
    }
    if (text) {
        put_line(window, "");
        put_line(window, "(このメッセージを表示したくない場合は設定ファイルに !cmdassist を設定してください．)");
    }
    live_port.display_dvwindow(window, true);
    live_port.destroy_dvwindow(window);
    return true;
}

void show_direction_rose(int window, char centre, bool orthogonal)
{
    const char* k = key_layout.direction_keys;
    if (!centre)
        centre = ' ';
    char buf[64];
    // Keys are taken from the current layout, so the picture follows whatever keys are in force.
    // The orthogonal form leaves the corners out but keeps the same columns.
    if (orthogonal) {
        std::snprintf(buf, sizeof buf, "             %c   ", k[DIR_N]);
        put_line(window, buf);
        put_line(window, "             |   ");
        std::snprintf(buf, sizeof buf, "          %c- %c -%c", k[DIR_W], centre, k[DIR_E]);
        put_line(window, buf);
        put_line(window, "             |   ");
        std::snprintf(buf, sizeof buf, "             %c   ", k[DIR_S]);
        put_line(window, buf);
    } else {
        std::snprintf(buf, sizeof buf, "          %c  %c  %c", k[DIR_NW], k[DIR_N], k[DIR_NE]);
        put_line(window, buf);
        put_line(window, "           \\ | / ");
        std::snprintf(buf, sizeof buf, "          %c- %c -%c", k[DIR_W], centre, k[DIR_E]);
        put_line(window, buf);
        put_line(window, "           / | \\ ");
        std::snprintf(buf, sizeof buf, "          %c  %c  %c", k[DIR_SW], k[DIR_S], k[DIR_SE]);
        put_line(window, buf);
    }
}

bool ask_adjacent_spot(const char* prompt, const char* off_map, int x, int y,
                       int* out_x, int* out_y)
{
    if (!ask_direction(prompt)) {
        msg_plain("え？");
        return false;
    }
    // Choosing oneself leaves dx and dy at 0, so the result is x, y itself.
    int nx = x + hero.dx;
    int ny = y + hero.dy;
    if (out_x && out_y && valid_map_xy(nx, ny)) {
        *out_x = nx;
        *out_y = ny;
        return true;
    }
    if (off_map)
        msg_plain("%s", off_map);
    return false;
}

void random_direction()
{
    // Even indices are the orthogonal directions: rn2(4) giving 3 yields index 6, south. A grid
    // bug thus never receives a diagonal.
    int index = in_grid_bug_form() ? 2 * rn2(4) : rn2(compass_direction_count);
    hero.dx = direction_dx[index];
    hero.dy = direction_dy[index];
}

int dir_from_delta(int dx, int dy)
{
    for (int i = 0; i < compass_direction_count; ++i) {
        // The match is exact, so dx and dy must already be a single step; a longer delta has to be
        // reduced to its signs first.
        if (direction_dx[i] == dx && direction_dy[i] == dy)
            return i;
    }
    return -1;
}

void delta_from_dir(int* dx, int* dy, int index)
{
    if (index < 0 || index >= direction_count) {
        // A bad index is reported and yields a zero step, so the outputs are set on this path too.
        impossible("delta_from_dir: bad direction %d", index);
        *dx = *dy = 0;
        return;
    }
    *dx = direction_dx[index];
    *dy = direction_dy[index];
}

const char* direction_word(int index)
{
    static constexpr const char* words[direction_count] = {
        "west", "northwest", "north", "northeast", "east",
        "southeast", "south", "southwest", "down", "up",
    };
    return index >= 0 && index < direction_count ? words[index] : "invalid";
}

int read_count(const char* allowed, int first, long maximum, long* count, bool history)
{
    long n = 0;
    int key = first ? first : read_input_key();
    for (;;) {
        bool erased = false;
        if (key >= '0' && key <= '9') {
            // The limit is tested before multiplying, because signed overflow is undefined in C++.
            const long digit = key - '0';
            // Past the largest count the number wraps negative; it starts over.
            n = n > (std::numeric_limits<long>::max() - digit) / 10 ? 0 : 10 * n + digit;
            // The cap applies after each digit: with maximum 100, typing 1, 2, 3 gives 1, 12, then
            // 100. A later backspace works on the capped value and leaves 10.
            if (maximum > 0 && n > maximum)
                n = maximum;
        } else if ((key == '\b' || key == 0x7f) && n != 0) {
            // Integer division drops the last digit, 120 becoming 12. With n at 0 an erase key
            // does not get here and is treated like any other non-digit.
            n /= 10;
            erased = true;
        } else if (key == '\033') {
            // The caller's count keeps its earlier value, so callers should test the returned key
            // for escape or set the count beforehand.
            break;
        } else if (allowed && (key <= 0 || key > 0xff || !std::strchr(allowed, key))) {
            key = read_input_key();
            continue;
        } else {
            *count = n;
            break;
        }
        // A first single digit is not echoed; the display starts with the second digit or after an
        // erase.
        if (n > 9 || erased) {
            live_port.clear_dvwindow(message_window);
            if (erased && n == 0)
                msg_with_flags(msg_flag_no_history, "数: ");
            else
                msg_with_flags(msg_flag_no_history, "数: %ld", n);
            live_port.mark_synch();
        }
        key = read_input_key();
    }
    if (history) {
        char name[key_display_name_size];
        char buf[64];
        std::snprintf(buf, sizeof buf, "数: %ld %s", n, key_display_name(key, name));
        live_port.history_put(buf, false);
    }
    return key;
}

char ask_choice(const char* prompt, const char* answers, char default_answer)
{
    char question[QUERY_MAX + 1];
    if (!prompt)
        prompt = "";
    if (std::strlen(prompt) > QUERY_MAX) {
        write_paniclog("Query truncated: ", prompt);
        // Three bytes are reserved for the dots: at most 124 are asked for, 124 + 3 is 127, and
        // the terminator fills the 128-byte buffer.
        std::size_t kept = sjis_cut_length(prompt, QUERY_MAX - 3);
        std::memcpy(question, prompt, kept);
        std::strcpy(question + kept, "...");
    } else {
        std::strcpy(question, prompt);
    }

    // Must be read before the port is called, since a change in this index is the only sign that
    // the port logged the question itself.
    const int history_before = msg_history.next;
    char answer = live_port.yn_function(question, answers, default_answer);
    if (msg_history.next == history_before) {
        // The port kept the question out of the message history: record a
        // short form so the end-of-game dump still shows it.
        char name[key_display_name_size];
        char line[QUERY_MAX + 1 + key_display_name_size + 1];
        std::snprintf(line, sizeof line, "%s %s", question,
                      key_display_name(static_cast<unsigned char>(answer), name));
        msg_history_add(line);
    }
    return answer;
}

bool confirm_yes_no(bool paranoid, const char* prompt)
{
    // The default is 'n' and only 'y' confirms, so every other answer refuses.
    if (!paranoid)
        return ask_choice(prompt, "yn", 'n') == 'y';

    const bool want_no = (game_flags.confirm_actions & confirm_paranoid_confirm) != 0;
    const char* suffix = want_no ? "(yes|no)" : "(yes) [no]";
    const char* leading = "";
    char text[256];
    copy_until_newline(text, prompt, sizeof text - 1);
    for (int tries = 0; tries < 6; ++tries) {
        // Room is counted anew on each try because the leading text appears from the second one.
        // With "(yes|no)" the first try needs 9 bytes, leaving 118 for the text; a longer one is
        // cut to 114 plus the four of "...?". A retry needs 24 and may shorten the text further.
        const std::size_t around = std::strlen(leading) + 1 + std::strlen(suffix);
        if (std::strlen(text) + around > QUERY_MAX)
            std::strcpy(text + sjis_cut_length(text, QUERY_MAX - around - 4), "...?");
        // Cut above to at most QUERY_MAX bytes; sized for the compiler's sake.
        char question[sizeof text + 32];
        std::snprintf(question, sizeof question, "%s%s %s", leading, text, suffix);
        char answer[256] = "";
        live_port.getlin(question, answer);
        squeeze_spaces(answer);
        if (equal_nocase(answer, "yes"))
            return true;
        // Unless "no" must be typed, anything but "yes" refuses at once, so the loop repeats only
        // in the stricter mode.
        if (answer[0] == '\033' || !want_no || equal_nocase(answer, "no"))
            return false;
        leading = "\"Yes\" or \"No\": ";
    }
    // Six unclear answers count as a refusal.
    return false;
}

long question_count = 0;
