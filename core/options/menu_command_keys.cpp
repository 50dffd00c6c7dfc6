// The menu command keys: the user's aliases, which keys may be bound, the
// BINDINGS statement and the listing of the menu control keys.
#include "core/options/menu_command_keys.h"

#include <cstdio>
#include <cstring>

#include "core/commands/command_table.h"
#include "core/display/symbols.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/utilities.h"
#include "core/objects/objects.h"

// Translates between the keys a player binds and the fixed menu commands. A command is identified
// everywhere by its default key, which is what the alias arrays store. parse_key_bindings cuts a
// BINDINGS value into items, and bind_one adds an alias when an item names a row of this table.
// map_menu_key then goes from a pressed key to the default key, and menu_command_key goes the
// other way for the listing. Both searches stop at the first match, so the earliest alias wins.
const menu_command_row menu_command_rows[menu_command_count] = {
    {"menu_first_page", '^', "先頭ページに移動"},
    {"menu_last_page", '|', "最終ページに移動"},
    {"menu_next_page", '>', "次のページに移動"},
    {"menu_previous_page", '<', "前のページに移動"},
    {"menu_select_all", '.', "全ての項目を選択"},
    {"menu_deselect_all", '-', "全ての項目を選択解除"},
    {"menu_invert_all", '@', "選択を反転"},
    {"menu_select_page", ',', "現在のページの項目を選択"},
    {"menu_deselect_page", '\\', "現在のページの項目を選択解除"},
    {"menu_invert_page", '~', "現在のページの選択を反転"},
    {"menu_search", ':', "検索してマッチングした項目をトグル"},
};

namespace {

constexpr int alias_capacity = 32;
// The keys the user chose and the default keys they stand for; entries are
// only added, for the whole run.
char alias_keys[alias_capacity + 1];
// Parallel to alias_keys: entry i holds the default key of the command that alias_keys[i] stands
// for. The spare byte in each array is for the terminator.
char alias_commands[alias_capacity + 1];
int alias_count = 0;

using menu_command = menu_command_row;
// These names are tied to the table by position; inserting or moving a row there changes which
// command each one means.
const menu_command& first_page = menu_command_rows[0];
const menu_command& last_page = menu_command_rows[1];
const menu_command& next_page = menu_command_rows[2];
const menu_command& previous_page = menu_command_rows[3];
const menu_command& select_all = menu_command_rows[4];
const menu_command& deselect_all = menu_command_rows[5];
const menu_command& invert_all = menu_command_rows[6];
const menu_command& select_page = menu_command_rows[7];
const menu_command& deselect_page = menu_command_rows[8];
const menu_command& invert_page = menu_command_rows[9];
const menu_command& search = menu_command_rows[10];

// Looks the key up at print time, so the listing shows the player's own binding where there is
// one.
const char* key_text(const menu_command& command)
{
    return ctrl_char_text(menu_command_key(command.key));
}

void put(int window, const char* text)
{
    live_port.putstr(window, 0, text);
}

} // namespace

void list_menu_control_keys(int window, bool short_form)
{
    char line[256];
    put(window, "メニュー制御キー:");
    if (short_form) {
        for (const menu_command& command : menu_command_rows) {
            std::snprintf(line, sizeof line, "%-8s %s", key_text(command), command.description);
            put(window, line);
        }
        return;
    }
    put(window, "");
    put(window, "選択:             ページ  完全メニュー");
    std::snprintf(line, sizeof line, " %-12s       %-2s        %-2s", "全て選択",
                  key_text(select_page), key_text(select_all));
    put(window, line);
    std::snprintf(line, sizeof line, " %-12s       %-2s        %-2s", "全て選択解除",
                  key_text(deselect_page), key_text(deselect_all));
    put(window, line);
    std::snprintf(line, sizeof line, " %-12s       %-2s        %-2s", "全て反転",
                  key_text(invert_page), key_text(invert_all));
    put(window, line);
    // Searching has no key in the page column, so an empty text fills it and the search key still
    // lands under the full-menu heading.
    std::snprintf(line, sizeof line, " %-12s       %-2s        %-2s  %s", "テキストマッチ", "",
                  key_text(search), "検索してマッチしたエントリをトグル");
    put(window, line);
    put(window, "");
    put(window, "操作:");
    // The printf width counts bytes, not screen columns. The label brings its own trailing blanks,
    // and the rows below pass an empty text to keep the column.
    std::snprintf(line, sizeof line, " %10s  %-2s  %s", "移動      ", key_text(next_page), "次のページ");
    put(window, line);
    std::snprintf(line, sizeof line, " %10s  %-2s  %s", "", key_text(previous_page), "前のページ");
    put(window, line);
    std::snprintf(line, sizeof line, " %10s  %-2s  %s", "", key_text(first_page), "先頭ページ");
    put(window, line);
    std::snprintf(line, sizeof line, " %10s  %-2s  %s", "", key_text(last_page), "最終ページ");
    put(window, line);
    std::snprintf(line, sizeof line, " %14s  %s", "SPACE", "あれば次のページ、なければRETURN");
    put(window, line);
    std::snprintf(line, sizeof line, " %14s  %s", "RETURN/ENTER", "選択してメニュー終了");
    put(window, line);
    std::snprintf(line, sizeof line, " %14s  %s", "ESCAPE", "何も選択せずにメニューをキャンセル");
    put(window, line);
}

char map_menu_key(char key)
{
    // If one key was added first for '>' and later for '<', '>' is returned. A key without an
    // alias passes through unchanged.
    for (int i = 0; i < alias_count; ++i)
        if (alias_keys[i] == key)
            return alias_commands[i];
    return key;
}

const char* menu_key_aliases()
{
    return alias_keys;
}

int add_menu_key_alias(char key, char command)
{
    // 32 entries fill indexes 0 to 31, leaving index 32 for the terminator. When full, the
    // unchanged count is returned.
    if (alias_count >= alias_capacity) {
        msg_plain("out of menu map space.");
        return alias_count;
    }
    alias_keys[alias_count] = key;
    alias_commands[alias_count] = command;
    ++alias_count;
    // Terminated again after each addition, because menu_key_aliases hands out the array itself as
    // a text.
    alias_keys[alias_count] = '\0';
    alias_commands[alias_count] = '\0';
    return alias_count;
}

char menu_command_key(char command)
{
    // With several keys bound to one command, only the earliest is shown, though map_menu_key
    // accepts them all.
    for (int i = 0; i < alias_count; ++i)
        if (alias_commands[i] == command)
            return alias_keys[i];
    return command;
}

bool refused_menu_key(char key)
{
    const unsigned char c = static_cast<unsigned char>(key);
    // A zero key would also end the text of menu_key_aliases early.
    if (c == 0 || c == '\r' || c == '\n' || c == '\033' || c == ' ' || is_digit_char(key)
        || is_letter_char(key)) {
        config_error_printf("Reserved menu command key '%s'", ctrl_char_text(c));
        return true;
    }
    const int cls = char_to_object_class(c);
    if (cls > 0 && cls < object_class_count) {
        config_error_printf("Menu command key '%s' is an object class", ctrl_char_text(c));
        return true;
    }
    return false;
}

namespace {

// One "key:function" item.
bool bind_one(char* item)
{
    // ':' is never the second byte of a two-byte character.
    char* colon = std::strchr(item, ':');
    if (!colon)
        return false;
    *colon = '\0';
    // Zero means the key text could not be read, so no binding can be made for key code 0.
    const int key = key_from_text(item);
    if (!key) {
        config_error_printf("Unknown key binding key '%s'", item);
        return false;
    }
    char* name = trim_blanks(colon + 1);
    // The name is tried as a special key, then as a menu command, then as an ordinary command; the
    // first that knows it takes the item.
    if (bind_special_key(key, name))
        return true;
    for (const menu_command_row& row : menu_command_rows) {
        if (std::strcmp(name, row.name) != 0)
            continue;
        // refused_menu_key has already reported its reason; the second message adds which binding
        // was dropped.
        if (refused_menu_key(static_cast<char>(key))) {
            config_error_printf("Bad menu key %s:%s", ctrl_char_text(key), name);
            return false;
        }
        add_menu_key_alias(static_cast<char>(key), row.key);
        return true;
    }
    if (bind_key_to_command(key, name))
        return true;
    config_error_printf("Unknown key binding command '%s'", name);
    return false;
}

} // namespace

bool parse_key_bindings(char* text)
{
    // Last to first, like the option text; a comma is never the second byte
    // of a two-byte character. Only the first item's result counts.
    for (char* p = string_end(text); p > text; --p) {
        if (p[-1] != ',')
            continue;
        // Cutting here also ends the item to the left. "a:x,b:y" binds "b:y" first and "a:x" last,
        // so a menu key named twice in one value keeps the rightmost item.
        p[-1] = '\0';
        bind_one(p);
    }
    return bind_one(text);
}
