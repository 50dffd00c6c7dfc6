// The keys of the menu commands and their listing in the help. No key can be
// rebound yet, so every menu command lists its default key.
#include "core/options/menu_command_keys.h"

#include <cstdio>

#include "core/commands/command_table.h"
#include "core/frame/port.h"

namespace {

struct menu_command {
    char key;
    const char* description;
};

constexpr menu_command first_page{'^', "先頭ページに移動"};
constexpr menu_command last_page{'|', "最終ページに移動"};
constexpr menu_command next_page{'>', "次のページに移動"};
constexpr menu_command previous_page{'<', "前のページに移動"};
constexpr menu_command select_all{'.', "全ての項目を選択"};
constexpr menu_command deselect_all{'-', "全ての項目を選択解除"};
constexpr menu_command invert_all{'@', "選択を反転"};
constexpr menu_command select_page{',', "現在のページの項目を選択"};
constexpr menu_command deselect_page{'\\', "現在のページの項目を選択解除"};
constexpr menu_command invert_page{'~', "現在のページの選択を反転"};
constexpr menu_command search{':', "検索してマッチングした項目をトグル"};

constexpr const menu_command* menu_commands[] = {
    &first_page, &last_page, &next_page, &previous_page, &select_all, &deselect_all,
    &invert_all, &select_page, &deselect_page, &invert_page, &search,
};

const char* key_text(const menu_command& command)
{
    return ctrl_char_text(command.key);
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
        for (const menu_command* command : menu_commands) {
            std::snprintf(line, sizeof line, "%-8s %s", key_text(*command), command->description);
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
    std::snprintf(line, sizeof line, " %-12s       %-2s        %-2s  %s", "テキストマッチ", "",
                  key_text(search), "検索してマッチしたエントリをトグル");
    put(window, line);
    put(window, "");
    put(window, "操作:");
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
    return key;
}

const char* menu_key_aliases()
{
    return "";
}
