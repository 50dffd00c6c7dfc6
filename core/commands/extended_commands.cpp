// Commands by name and command help: '#' runs a command chosen by name, "?"
// lists and searches the commands, the console port narrows a name down
// through menus, and the key list and key meaning tell what keys do.
#include "core/commands/extended_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/commands/dispatch.h"
#include "core/commands/input.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/utilities.h"
#include "core/options/flags.h"
#include "core/options/menu_command_keys.h"

namespace {

// Keys of the key list that are not commands: the escape key and the
// prefixes.
struct misc_key {
    // Used by show_key_list as an index into special_keys; the loop there stops on the null
    // description, so the -1 is never used as an index.
    int code;                   // special-key code; -1 ends the table
    const char* description;
    // Rows with this set are skipped by show_key_list unless key_layout.number_pad is on.
    bool number_pad_only;
};
constexpr misc_key misc_keys[] = {
    {SK_ESCAPE, "現在の行動を中断する", false},
    {SK_RUSH, "接頭辞: 何か興味深いものが見えるまで走る", false},
    {SK_RUN, "接頭辞: 何かとても興味深いものが見えるまで走る", false},
    {SK_RUN_NUMPAD, "接頭辞: 何かとても興味深いものが見えるまで走る", true},
    {SK_FIGHT, "接頭辞: たとえ怪物が見えていなくても戦う", false},
    {SK_FIGHT_NUMPAD, "接頭辞: たとえ怪物が見えていなくても戦う", true},
    {SK_NOPICKUP, "接頭辞: 物を拾ったり戦ったりせずに移動する", false},
    {SK_RUN_NOPICKUP, "接頭辞: 物を拾ったり戦ったりせずに走る", false},
    {SK_DOINV, "持物を表示する", true},
    {SK_REQMENU, "接頭辞: メニューを要求する", false},
    {-1, nullptr, false},
};

// The movement keys of each layout with the direction they go, in words of
// the map and of the screen.
struct movement_help {
    // One column per keyboard layout; layout_key picks the column that is in force.
    char letters, qwertz, number_pad, phone;
    const char* direction;
    const char* screen;
};
// The phone columns are the number pad turned upside down: '8' goes north on the pad but south on
// the phone. Scans stop at the null direction of the last row.
constexpr movement_help movement_help_rows[] = {
    {'h', 'h', '4', '4', "west", "left"},
    {'j', 'j', '2', '8', "south", "down"},
    {'k', 'k', '8', '2', "north", "up"},
    {'l', 'l', '6', '6', "east", "right"},
    {'b', 'b', '1', '7', "southwest", "lower left"},
    {'n', 'n', '3', '9', "southeast", "lower right"},
    {'u', 'u', '9', '3', "northeast", "upper right"},
    {'y', 'z', '7', '1', "northwest", "upper left"},
    {0, 0, 0, 0, nullptr, nullptr},
};

// Also the size ask_search_text assumes for its caller's buffer, so the search array must not be
// made smaller than this.
constexpr int text_size = 256;

// The step-by-step menu closes a line of several names before it grows
// past this.
constexpr std::size_t menu_line_limit = 73;
// With more matches than this, names that share their next letter share a line.
constexpr int one_line_each_limit = 17;
// Above this many matches choose_extended_command_menu turns iflags.extmenu off and gives up.
constexpr int menu_match_limit = 200;
constexpr std::size_t prefix_limit = 127;

bool debug_mode_on()
{
    return game_flags.debug_mode;
}

void put_line(int window, const char* text)
{
    live_port.putstr(window, 0, text);
}

// Adds a line with identifier 0, the value pick_one returns for no choice, so such lines serve as
// headings and plain text.
void add_text(int window, const char* text, int attr = 0)
{
    menu_id none = menu_id_of_int(0);
    live_port.add_menu(window, NO_GLYPH, &none, 0, 0, attr, text, false);
}

// The identifier must not be 0, since pick_one could not tell that choice from an empty one.
void add_item(int window, int identifier, char key, char group, const char* text)
{
    menu_id id = menu_id_of_int(identifier);
    live_port.add_menu(window, NO_GLYPH, &id, key, group, 0, text, false);
}

// The identifier of the one picked line, or 0 when nothing was picked.
std::intptr_t pick_one(int window)
{
    menu_pick* picks = nullptr;
    int count = live_port.select_menu(window, PICK_ONE, &picks);
    // A negative count from the port gives 0 just as an empty choice does, so callers need only
    // one test.
    std::intptr_t chosen = count > 0 && picks ? picks[0].item.a_int : 0;
    // The list belongs to the caller of select_menu; free accepts the null left when nothing was
    // handed back.
    std::free(picks);
    return chosen;
}

bool is_move_key(int key)
{
    // Key 0 is refused before the scan, so a zero entry in move_keys could not match it.
    if (key == 0)
        return false;
    for (std::uint8_t move : key_layout.move_keys)
        if (move == key)
            return true;
    return false;
}

char layout_key(const movement_help& row)
{
    // The order matters: phone_layout wins over number_pad, and number_pad over qwertz, when
    // several are set.
    if (key_layout.phone_layout)
        return row.phone;
    if (key_layout.number_pad)
        return row.number_pad;
    if (key_layout.qwertz)
        return row.qwertz;
    return row.letters;
}

const movement_help* movement_help_for(int key)
{
    // The cast keeps the table's character non-negative for the comparison with an int key. Null
    // means the key is not in the current layout's column.
    for (const movement_help* row = movement_help_rows; row->direction; ++row)
        if (static_cast<unsigned char>(layout_key(*row)) == key)
            return row;
    return nullptr;
}

bool row_matches_search(const extended_command& row, const char* search)
{
    if (!*search)
        return true;
    // Plain text is found anywhere in the name or description, so "port" finds "teleport"; the
    // same text is also tried as a wildcard pattern on both.
    return find_substring_nocase(row.name, search) || find_substring_nocase(row.description, search)
           || wildcard_match_nocase(search, row.name) || wildcard_match_nocase(search, row.description);
}

// Fills one showing of the command list; the state is the list's toggles.
void fill_command_list(int window, bool only_autocomplete, bool one_list, const char* search)
{
    char line[text_size];
    bool debug = debug_mode_on();

    add_text(window, "拡張コマンド一覧");
    add_text(window, "");
    // The wording tells what picking the line will do, not the present state: while only
    // autocompleted commands are shown, it offers to show the others.
    std::snprintf(line, sizeof line, "自動補完されないコマンドを%s",
                  only_autocomplete ? "表示する" : "表示しない (これらは[A]マークがつかない)");
    add_item(window, 1, 'a', 0, line);
    if (*search) {
        static const char clear_text[] = "全て表示; 検索をクリア";
        // snprintf returns the length the full text would need, so a long search text is noticed
        // here and left out of the line.
        int length = std::snprintf(line, sizeof line, "%s (\"%s\")", clear_text, search);
        if (length < 0 || length >= 128)
            std::snprintf(line, sizeof line, "%s", clear_text);
        // Identifiers 1 to 4 are matched by the switch in list_extended_commands. The clear and
        // search lines swap ':' and 's' between key and group, so both characters are given in
        // either state.
        add_item(window, 3, 's', ':', line);
    } else {
        add_item(window, 2, ':', 's', "拡張コマンドを検索する");
    }
    if (debug)
        add_item(window, 4, 'z', 0,
                 one_list ? "デバッグコマンドは別の節に表示する"
                          : "デバッグコマンドを含む全てのコマンドをアルファベット順に表示する");
    add_text(window, "");

    int shown = 0;
    // A second pass runs only in debug mode with separate sections. Pass 0 then skips debug-only
    // rows and pass 1 skips all others; with one_list a single pass takes both kinds in table
    // order.
    int last_pass = (!one_list && debug) ? 1 : 0;
    for (int pass = 0; pass <= last_pass; ++pass) {
        bool heading_added = false;
        for (int i = 0; i < extended_command_count; ++i) {
            const extended_command& row = extended_command_table[i];
            if (row.flags & cmd_not_available)
                continue;
            if (only_autocomplete && !(row.flags & cmd_autocomplete))
                continue;
            if (row.flags & cmd_debug_only) {
                if (!debug || (!one_list && pass == 0))
                    continue;
            } else if (pass == 1) {
                continue;
            }
            if (!row_matches_search(row, search))
                continue;
            // The heading waits for the first row that passes every filter, so a section without
            // matches gets none.
            if (!heading_added) {
                add_text(window, pass == 0 ? "拡張コマンド" : "デバッグ拡張コマンド", iflags.menu_headings);
                heading_added = true;
            }
            std::snprintf(line, sizeof line, " %-14s %-3s %s", row.name,
                          (row.flags & cmd_autocomplete) ? "[A]" : " ", row.description);
            add_text(window, line);
            ++shown;
        }
        if (shown)
            add_text(window, "");
    }
    // Without a search text an empty list is left without this notice.
    if (*search && !shown)
        add_text(window, "一致なし");
    live_port.end_menu(window, nullptr);
}

// Asks for a search text; true when there is one to show the list with.
bool ask_search_text(char* search)
{
    char answer[text_size];
    answer[0] = '\0';
    live_port.getlin("拡張コマンドの検索文字列は?", answer);
    // Forces an end inside the array before squeeze_spaces and strcpy walk over the text.
    answer[text_size - 1] = '\0';
    squeeze_spaces(answer);
    // An escape counts as an empty answer, and the false returned for it ends the loop in
    // list_extended_commands.
    if (answer[0] == '\033')
        answer[0] = '\0';
    std::strcpy(search, answer);
    return search[0] != '\0';
}

struct menu_match {
    // Index into extended_command_table, kept because the chooser returns an index and not a
    // pointer.
    int row;
    const extended_command* command;
};

// One line of the step-by-step menu: its text and the letter that picks it.
struct menu_line {
    char text[text_size];
    int letter;
    int names;                  // names on the line so far
    // Kept so that a second name can rebuild the line from the names alone, dropping the first
    // one's description.
    const char* first_name;
    const char* lead;           // "" or "または" on a continuation line
};

// Adds the collected line to the menu and empties it. With no names it does nothing, so callers
// may call it before every new line. The lead is left alone; the caller sets it for the next line.
void close_menu_line(int window, menu_line& line, int width)
{
    if (line.names == 0)
        return;
    char padded[text_size];
    std::snprintf(padded, sizeof padded, "%-*s", width, line.text);
    // The letter is both the key and the identifier, so pick_one hands back the next letter of the
    // prefix.
    add_item(window, line.letter, static_cast<char>(line.letter), 0, padded);
    line.names = 0;
    line.text[0] = '\0';
}

// A command whose whole name is the prefix has no next letter; its line is
// told apart by this identifier base so that it can still be picked.
constexpr int whole_name_pick = 0x100;

} // namespace

int run_extended_command()
{
    // Goes round again only after the command list was shown, so that a command can be chosen
    // after reading it; any other command returns its own result.
    for (;;) {
        // A port without this call is treated like a cancelled question.
        int index = live_port.get_ext_cmd ? live_port.get_ext_cmd() : -1;
        if (index < 0)
            return 0;
        // The index comes from the port, so it is checked before it reaches the table.
        if (index >= extended_command_count) {
            impossible("run_extended_command: bad command number %d", index);
            return 0;
        }
        const extended_command& row = extended_command_table[index];
        if ((row.flags & cmd_debug_only) && !debug_mode_on()) {
            msg_plain("それはできません．");
            return 0;
        }
        // The prefix is only dropped with a message; the command still runs, without it.
        if (command_context.menu_prefix_given && !accepts_menu_request(row.handler)) {
            msg_plain("'%s'接頭辞は%sコマンドには無効．", ctrl_char_text(special_keys[SK_REQMENU]),
                      row.name);
            command_context.menu_prefix_given = false;
        }
        int result = row.handler();
        if (row.handler != list_extended_commands)
            return result;
    }
}

// Refills one window until a showing ends without a toggle or a new search. The toggles and the
// search text are local, so each call starts with the full list.
int list_extended_commands()
{
    int window = live_port.create_dvwindow(WIN_MENU);
    if (window == WIN_NONE)
        return 0;
    bool only_autocomplete = false;
    bool one_list = false;
    char search[text_size] = "";

    bool again = true;
    while (again) {
        again = false;
        live_port.start_menu(window);
        fill_command_list(window, only_autocomplete, one_list, search);
        switch (pick_one(window)) {
        case 0:
            search[0] = '\0';
            break;
        case 1:
            only_autocomplete = !only_autocomplete;
            again = true;
            break;
        case 2:
            // An empty or escaped search closes the list instead of showing it again.
            again = ask_search_text(search);
            break;
        case 3:
            search[0] = '\0';
            again = true;
            break;
        case 4:
            one_list = !one_list;
            // Regrouping also drops the search, so the new arrangement is shown in full.
            search[0] = '\0';
            again = true;
            break;
        default:
            break;
        }
    }
    live_port.destroy_dvwindow(window);
    return 0;
}

// Each round collects the commands whose names start with prefix, returns at once when one is
// left, and otherwise offers their next letters. The picked letter lengthens the prefix for the
// next round.
int choose_extended_command_menu()
{
    char prefix[prefix_limit + 1] = "";
    bool debug = debug_mode_on();

    for (;;) {
        std::size_t prefix_length = std::strlen(prefix);
        // Sized for the whole table, so count cannot run past the end whatever the filters let
        // through.
        menu_match matches[extended_command_count];
        int count = 0;
        std::size_t widest = 0;
        for (int i = 0; i < extended_command_count; ++i) {
            const extended_command& row = extended_command_table[i];
            if ((row.flags & cmd_not_available) || !(row.flags & cmd_autocomplete))
                continue;
            if ((row.flags & cmd_debug_only) && !debug)
                continue;
            // With an empty prefix the length is 0 and every name matches.
            if (std::strncmp(row.name, prefix, prefix_length) != 0)
                continue;
            matches[count++] = {i, &row};
            widest = std::max(widest, std::strlen(row.description));
        }
        if (count > menu_match_limit) {
            iflags.extmenu = false;
            return -1;
        }
        if (count == 1)
            return matches[0].row;
        // Later letters come from names that matched, so this happens only when no command
        // qualifies in the first round.
        if (count == 0)
            return -1;

        int window = live_port.create_dvwindow(WIN_MENU);
        if (window == WIN_NONE)
            return -1;
        live_port.start_menu(window);
        // Room for the widest description plus 15, capped at 255 to leave a byte for the
        // terminator: 40 gives 55, while 250 would give 265 and is cut to 255.
        int width = static_cast<int>(std::min<std::size_t>(widest + 15, text_size - 1));
        menu_line line{};
        line.lead = "";
        for (int m = 0; m < count; ++m) {
            const extended_command& row = *matches[m].command;
            // The unsigned cast keeps letters within 0 to 255, below whole_name_pick, so the two
            // kinds of identifier cannot collide.
            int letter = static_cast<unsigned char>(row.name[prefix_length]);
            if (letter == 0) {
                // The collected line goes out first to keep the menu in table order.
                close_menu_line(window, line, width);
                char text[text_size];
                std::snprintf(text, sizeof text, "%s [%s]", row.name, row.description);
                char padded[text_size];
                std::snprintf(padded, sizeof padded, "%-*s", width, text);
                // Row 5 gets identifier 0x105, from which the base is taken off again after the
                // pick.
                add_item(window, whole_name_pick + matches[m].row, 0, 0, padded);
                continue;
            }
            // In a short menu each name keeps its description. Lines may then share a letter;
            // picking any of them leads to the same longer prefix.
            if (count <= one_line_each_limit) {
                close_menu_line(window, line, width);
                // Only neighbours are compared, so grouping relies on the table keeping names with
                // the same beginning together.
                line.lead = "";
            } else if (line.names > 0 && letter != line.letter) {
                close_menu_line(window, line, width);
                // The limit is tested from the third name on and counts bytes, not screen columns.
                // The rest of the group moves to a continuation line with the same letter.
                line.lead = "";
            } else if (line.names >= 2
                       && std::strlen(line.text) + std::strlen(" または ") + std::strlen(row.name)
                              > menu_line_limit) {
                close_menu_line(window, line, width);
                line.lead = "または";
            }
            if (line.names == 0) {
                std::snprintf(line.text, sizeof line.text, "%s%s [%s]", line.lead, row.name,
                              row.description);
                line.first_name = row.name;
                line.letter = letter;
            } else if (line.names == 1) {
                // The second name overwrites the text, replacing "name [description]" by the two
                // names; from the third on, names are appended.
                std::snprintf(line.text, sizeof line.text, "%s%sまたは%s", line.lead, line.first_name,
                              row.name);
            } else {
                std::size_t used = std::strlen(line.text);
                std::snprintf(line.text + used, sizeof line.text - used, " または %s", row.name);
            }
            ++line.names;
        }
        // The loop closes a line only when another begins, so the last one is still open here.
        close_menu_line(window, line, width);

        char prompt[text_size];
        std::snprintf(prompt, sizeof prompt, "拡張コマンド: %s", prefix);
        live_port.end_menu(window, prompt);
        std::intptr_t picked = pick_one(window);
        live_port.destroy_dvwindow(window);

        // Whole names must be tested first, because their identifiers are also greater than 0.
        if (picked >= whole_name_pick)
            return static_cast<int>(picked - whole_name_pick);
        if (picked > 0) {
            // At the length limit the prefix stays as it is and the same menu comes up again.
            if (prefix_length < prefix_limit) {
                prefix[prefix_length] = static_cast<char>(picked);
                prefix[prefix_length + 1] = '\0';
            }
        } else if (prefix_length > 0) {
            // Cancelling a deeper menu goes back to the first one; cancelling the first gives up.
            prefix[0] = '\0';
        } else {
            return -1;
        }
    }
}

// Compares handlers, not names, so every command sharing a handler with a listed one is accepted.
// A listed name missing from the table is passed over.
bool accepts_menu_request(command_handler handler)
{
    static const char* const takes_menu[] = {
        "pickup", "tip", "eat", "offer", "apply", "loot", "travel", "wizlevelport", "teleport",
        "#", "?",
    };
    if (!handler)
        return false;
    for (const char* name : takes_menu) {
        const extended_command* row = find_extended_command(name);
        if (row && row->handler == handler)
            return true;
    }
    return false;
}

// With count_only the shown array stays untouched, so a count followed by a listing with the same
// arguments sees the same keys.
int list_bound_commands(int window, bool count_only, unsigned required, unsigned excluded,
                        bool shown[256])
{
    int count = 0;
    for (int key = 0; key < 256; ++key) {
        const extended_command* row = command_keys[key];
        if (!row || shown[key])
            continue;
        if (key == ' ' && !game_flags.rest_on_space)
            continue;
        // A required value of 0 lets every row through this half of the test.
        if ((row->flags & required) != required || (row->flags & excluded))
            continue;
        ++count;
        if (count_only)
            continue;
        shown[key] = true;
        char name[key_display_name_size];
        char line[text_size];
        std::snprintf(line, sizeof line, "%-8s %-12s %s", key_display_name(key, name), row->name,
                      row->description);
        put_line(window, line);
    }
    return count;
}

// Sections run from the most specific to the most general, and each marks its keys in shown so
// that the later command sections do not list them again.
void show_key_list()
{
    int window = live_port.create_dvwindow(WIN_TEXT);
    if (window == WIN_NONE)
        return;
    bool shown[256] = {};
    char line[text_size];

    put_line(window, "");
    put_line(window, "             現在の完全なキー割り当て一覧");
    put_line(window, "");
    put_line(window, "方向キー:");
    show_direction_rose(window, '.', false);
    for (std::uint8_t key : key_layout.move_keys) {
        shown[key] = true;
        // With a number pad, '4' also covers meta-4; with letters, 'h' also covers 'H' and Ctrl-H.
        if (key_layout.number_pad) {
            shown[meta_key(key)] = true;
        } else {
            shown[static_cast<unsigned char>(to_upper_char(static_cast<char>(key)))] = true;
            shown[control_key(static_cast<char>(key))] = true;
        }
    }
    if (!key_layout.number_pad) {
        put_line(window, "");
        put_line(window, "Shift-<方向> は、壁にぶつかるか何かがあるまで指定された方向に");
        put_line(window, "        移動する．");
        put_line(window, "Ctrl-<方向> は、何か興味深いものが見えるまで指定された方向に");
        put_line(window, "        移動する．");
    }

    put_line(window, "");
    put_line(window, "様々なキー:");
    for (const misc_key* misc = misc_keys; misc->description; ++misc) {
        std::uint8_t key = special_keys[misc->code];
        // A zero entry means no key is assigned, so there is nothing to show.
        if (!key || (misc->number_pad_only && !key_layout.number_pad))
            continue;
        char name[key_display_name_size];
        std::snprintf(line, sizeof line, "%-8s %s", key_display_name(key, name), misc->description);
        put_line(window, line);
        shown[key] = true;
    }

    put_line(window, "");
    list_menu_control_keys(window, true);

    // Counted first so that the heading is left out when no general command remains.
    if (list_bound_commands(window, true, cmd_general, cmd_debug_only, shown)) {
        put_line(window, "");
        put_line(window, "一般コマンド:");
        list_bound_commands(window, false, cmd_general, cmd_debug_only, shown);
    }
    put_line(window, "");
    put_line(window, "ゲームコマンド:");
    // Takes everything not for debugging that is still unmarked; the general commands were marked
    // just above.
    list_bound_commands(window, false, 0, cmd_debug_only, shown);
    if (debug_mode_on()) {
        put_line(window, "");
        put_line(window, "ウィザードモードコマンド:");
        list_bound_commands(window, false, cmd_debug_only, 0, shown);
    }

    live_port.display_dvwindow(window, true);
    live_port.destroy_dvwindow(window);
}

// The result may point into a static buffer that the next call overwrites, so it must be used or
// copied before then.
const char* describe_key_action(int key)
{
    static char text[text_size];
    // Brings a key from a signed char into table range: -24 becomes 232, which is meta-h.
    key &= 0xff;

    const char* how = nullptr;
    int direction_key = 0;
    // Turns a control key back into its letter: Ctrl-H is 8, and 8 + 0x60 is 'h'. Other keys stay
    // unchanged.
    int control_form = (key >= 1 && key <= 26) ? key + 0x60 : key;
    // The run key is the meta form on a number pad (0xB4 becomes '4') and the capital otherwise
    // ('H' becomes 'h').
    int run_form = key_layout.number_pad
                       ? (key & 0x7f)
                       : static_cast<unsigned char>(to_lower_char(static_cast<char>(key)));
    // The plain key must be tested first, since it equals its own run form and would otherwise be
    // called a run.
    if (is_move_key(key)) {
        how = "move";
        direction_key = key;
    } else if (is_move_key(control_form)) {
        how = "rush";
        direction_key = control_form;
    } else if (is_move_key(run_form)) {
        how = "run";
        direction_key = run_form;
    }
    if (how) {
        const movement_help* row = movement_help_for(direction_key);
        // A movement key absent from the help table still gets the bare word.
        if (!row)
            return how;
        std::snprintf(text, sizeof text, "%s %s (screen %s)", how, row->direction, row->screen);
        return text;
    }

    int plain = key & 0x7f;
    bool meta = (key & 0x80) != 0;
    // Meta digits pass only with the number pad; without it they go on to the command table, while
    // plain digits belong to a count.
    if (plain >= '0' && plain <= '9' && (!meta || key_layout.number_pad)) {
        if (!key_layout.number_pad)
            return "start of, or continuation of, a count";
        if (plain == '5') {
            // With old_keypad off, '5' is rush and meta-5 is run; with it on, the two change
            // places.
            bool rush = meta == key_layout.old_keypad;
            std::snprintf(text, sizeof text, "%s prefix", rush ? "rush" : "run");
            return text;
        }
        if (key == '0' || (key == meta_key('0') && key_layout.old_keypad))
            return "synonym for 'i'";
    }

    // The mask at the top keeps key within the 256 entries; an unbound key gives null.
    const extended_command* row = command_keys[key];
    return row ? row->description : nullptr;
}
