// The command tables and key bindings: the extended-command rows, the key
// array and the special keys with their defaults, the layout switches of the
// number_pad option, the AUTOCOMPLETE list and the written names of keys.
#include "core/commands/command_table.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/combat/combat.h"
#include "core/commands/attribute_report.h"
#include "core/commands/conduct_report.h"
#include "core/commands/context_menus.h"
#include "core/commands/debug_commands.h"
#include "core/commands/extended_commands.h"
#include "core/commands/memory_report.h"
#include "core/commands/mode_commands.h"
#include "core/commands/terrain_view.h"
#include "core/display/display.h"
#include "core/display/help_menu.h"
#include "core/display/light_source.h"
#include "core/display/look.h"
#include "core/dungeon/dungeon.h"
#include "core/end_game/end_game.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/utilities.h"
#include "core/frame/version.h"
#include "core/hero/hero_actions.h"
#include "core/item_use/item_use.h"
#include "core/magic/magic.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/options/options_menu.h"
#include "core/religion/religion.h"

namespace {

// The flag letters of the command list.
constexpr std::uint8_t B = cmd_allowed_buried;
// The rows of extended_command_table combine these bits with |. The autocomplete bit in a row is
// only a starting value, because set_command_autocomplete can set or clear it while the program
// runs.
constexpr std::uint8_t A = cmd_autocomplete;
constexpr std::uint8_t D = cmd_debug_only;
constexpr std::uint8_t G = cmd_general;
constexpr std::uint8_t N = cmd_not_available;

constexpr std::uint8_t C(char c) { return control_key(c); }
// Takes an int rather than a char so that a control key can be nested in it, as in M(C('y')) in
// swap_qwertz_pairs.
constexpr std::uint8_t M(int c) { return meta_key(c); }

} // namespace

// Names are in alphabetical order after the first two rows; the extended
// command menu and the lists rely on it.
constinit extended_command extended_command_table[extended_command_count + 1] = {
    {'#', "#", "拡張コマンドを実行する", run_extended_command, B | G, nullptr},
    {M('?'), "?", "拡張コマンド一覧を表示する", list_extended_commands, B | A | G, nullptr},
    {M('a'), "adjust", "持ち物一覧の調整", adjust_command, B | A, nullptr},
    {M('A'), "annotate", "現在の階に名前をつける", annotate_command, B | A, nullptr},
    {'a', "apply", "道具を使う．(つるはし, 鍵, ランプ…)", apply_command, 0, nullptr},
    {C('x'), "attributes", "属性を表示する", attributes_command, B, nullptr},
    {'@', "autopickup", "自動拾いオプションを切り替える", toggle_autopickup, B, nullptr},
    {'C', "call", "名前をつける", naming_menu_cmd, B, nullptr},
    {'Z', "cast", "呪文を唱える", cast_command, B, nullptr},
    {M('c'), "chat", "誰かと話す", chat_command, B | A, nullptr},
    {'c', "close", "ドアを閉める", close_command, 0, nullptr},
    {M('C'), "conduct", "どういう行動をとったか見る", conduct_command, B | A, nullptr},
    {M('d'), "dip", "何かに物を浸す", dip_command, A, nullptr},
    {'>', "down", "階段を降りるe", stairs_down_command, 0, nullptr},
    {'d', "drop", "物を置く", drop_command, 0, nullptr},
    {'D', "droptype", "指定した種類の物を置く", droptype_command, 0, nullptr},
    {'e', "eat", "何かを食べる", eat_command, 0, nullptr},
    {'E', "engrave", "床に文字を書く", engrave_command, 0, nullptr},
    {M('e'), "enhance", "武器熟練度を高める", enhance_skills_command, B | A, nullptr},
    {0, "exploremode", "探検(発見)モードに入る", exploremode_command, B, nullptr},
    {'f', "fire", "装填された物を射る", fire_command, 0, nullptr},
    {M('f'), "force", "鍵をこじあける", force_command, A, nullptr},
    {';', "glance", "地図上のシンボルが何に対応するかを見る", glance_command, B | G, nullptr},
    {'?', "help", "ヘルプメッセージを表示する", help_command, B | G, nullptr},
    {0, "herecmdmenu", "ここで出来るコマンドのメニューを表示する", herecmdmenu_command, B, nullptr},
    {'V', "history", "長いバージョンとゲームの歴史を表示する", history_command, B | G, nullptr},
    {'i', "inventory", "持物を表示する", inventory_command, B, nullptr},
    {'I', "inventtype", "指定した種類の持物を見る", inventory_by_type, B, nullptr},
    {M('i'), "invoke", "物の特別な力を使う", invoke_command, B | A, nullptr},
    {M('j'), "jump", "他の位置に飛びうつる", jump_command, A, nullptr},
    {C('d'), "kick", "何かを蹴る", kick_command, 0, nullptr},
    {'\\', "known", "発見した物の種類を表示する", show_discoveries, B | G, nullptr},
    {'`', "knownclass", "一つの種類の中で発見した物を表示する", show_class_discoveries, B | G, nullptr},
    {0, "levelchange", "経験レベルを変える", levelchange_command, B | A | D, nullptr},
    {0, "lightsources", "移動光源を見る", lightsources_command, B | A | D, nullptr},
    {':', "look", "ここに何があるのか見る", look_command, B, nullptr},
    {M('l'), "loot", "床の上の箱を開ける", loot_command, A, nullptr},
    {M('m'), "monster", "怪物の特別能力を使う", monster_command, B | A, nullptr},
    {'N', "name", "アイテムや物に名前をつける", naming_menu_cmd, B | A, nullptr},
    {M('o'), "offer", "神に供物を捧げる", offer_command, A, nullptr},
    {'o', "open", "扉を開ける", open_command, 0, nullptr},
    {'O', "options", "現在のオプション設定を表示し可能なら変更する", options_menu, B | G, nullptr},
    {C('o'), "overview", "探索した迷宮の概要を表示する", overview_command, B | A, nullptr},
    {0, "panic", "パニックルーチンをテストする(致命的)", panic_command, B | A | D, nullptr},
    {'p', "pay", "買い物の勘定を払う", dopay, 0, nullptr},
    {',', "pickup", "現在の位置にある物を拾う", pickup_command, 0, nullptr},
    {0, "polyself", "変化する", polyself_command, B | A | D, nullptr},
    {M('p'), "pray", "神に祈る", pray_command, B | A, nullptr},
    {C('p'), "prevmsg", "最近のメッセージを見る", prevmsg_command, B | G, nullptr},
    {'P', "puton", "アクセサリをつける (指輪，魔除けなど)", put_on_command, 0, nullptr},
    {'q', "quaff", "何かを飲む", drink_command, 0, nullptr},
    {M('q'), "quit", "セーブしないで終了", quit_command, B | A | G, nullptr},
    {'Q', "quiver", "装填する物を選択する", quiver_command, 0, nullptr},
    {'r', "read", "巻物や魔法書を読む", read_item_command, 0, nullptr},
    {C('r'), "redraw", "画面を再表示する", redraw_command, B | G, nullptr},
    {'R', "remove", "アクセサリをはずす (指輪，魔除けなど)", remove_command, 0, nullptr},
    {M('R'), "ride", "怪物に乗る(または降りる)", ride_command, A, nullptr},
    {M('r'), "rub", "ランプをこする", rub_command, A, nullptr},
    {'S', "save", "ゲームを保存して終了する", save_command, B | G, nullptr},
    {'s', "search", "罠や隠し扉を探す", search_command, B, "探す"},
    {'*', "seeall", "使用している全ての装備類を表示する", show_all_in_use, B, nullptr},
    {'"', "seeamulet", "身につけている魔除けを表示する", show_amulet_worn, B, nullptr},
    {'[', "seearmor", "使っている防具を表示する", show_armour_worn, B, nullptr},
    {'$', "seegold", "持っている金貨の数を数える", show_gold, B, nullptr},
    {0, "seenv", "視線ベクトルを見る", seenv_command, B | A | D, nullptr},
    {'=', "seerings", "はめている指輪を表示する", show_rings_worn, B, nullptr},
    {'+', "seespells", "知っている呪文を表示して並べ替える", list_spells_command, B, nullptr},
    {'(', "seetools", "使っている道具を表示する", show_tools_in_use, B, nullptr},
    {'^', "seetrap", "隣にある罠の種類を表示する", seetrap_command, B, nullptr},
    {')', "seeweapon", "使っている武器を表示する", show_weapons_wielded, B, nullptr},
    {'!', "shell", "シェルに抜ける", shell_command, B | G | N, nullptr},
    {M('s'), "sit", "座る", sit_command, A, nullptr},
    {0, "stats", "メモリ状態を見る", stats_command, B | A | D, nullptr},
    {C('z'), "suspend", "ゲームを中断する", suspend_command, B | G | N, nullptr},
    {'x', "swap", "左右の武器を交換する", swap_weapons_command, 0, nullptr},
    {'T', "takeoff", "防具を一つ外す", take_off_command, 0, nullptr},
    {'A', "takeoffall", "全ての防具を外す", take_off_all_command, 0, nullptr},
    {C('t'), "teleport", "同じ階の中で瞬間移動する", teleport_command, B, nullptr},
    {0, "terrain", "邪魔されずに地図を見る", terrain_command, B | A, nullptr},
    {0, "therecmdmenu", "ここから隣のマスに対して出来るコマンドのメニュー", therecmdmenu_command, 0, nullptr},
    {'t', "throw", "何かを投げる", throw_command, 0, nullptr},
    {0, "timeout", "時間切れキューとプレイヤーの時間経過を見る", timeout_command, B | A | D, nullptr},
    {M('T'), "tip", "入れ物を空にする", tip_command, A, nullptr},
    {'_', "travel", "地図で指定された位置まで移動する", travel_command, 0, nullptr},
    {M('t'), "turn", "アンデットを土に返す", turn_undead_command, B | A, nullptr},
    {'X', "twoweapon", "両手持ちの切り替え", two_weapon_command, A, nullptr},
    {M('u'), "untrap", "罠をはずす", untrap_command, A, nullptr},
    {'<', "up", "階段を上る", stairs_up_command, 0, nullptr},
    {0, "vanquished", "倒した怪物の一覧を見る", vanquished_command, B | A | D, nullptr},
    {M('v'), "version", "コンパイル時のオプションを表示する", version_command, B | A | G, nullptr},
    {'v', "versionshort", "バージョンを表示する", versionshort_command, B | G, nullptr},
    {0, "vision", "視界配列を見る", vision_command, B | A | D, nullptr},
    {'.', "wait", "一歩分何もしない", wait_command, B, "休む"},
    {'W', "wear", "防具を一つつける", wear_command, 0, nullptr},
    {'&', "whatdoes", "コマンドの意味を表示する", whatdoes_command, B, nullptr},
    {'/', "whatis", "シンボルが何を表しているかを表示する", whatis_command, B | G, nullptr},
    {'w', "wield", "武器を身につける", wield_command, 0, nullptr},
    {M('w'), "wipe", "顔を拭う", wipe_command, A, nullptr},
    {0, "wizbury", "物をあなたの周りに埋める", wizbury, B | A | D, nullptr},
    {C('e'), "wizdetect", "reveal hidden things within a small radius", wizdetect_command, B | A | D, nullptr},
    {C('g'), "wizgenesis", "create a monster", wizgenesis_command, B | A | D, nullptr},
    {C('i'), "wizidentify", "identify all items in inventory", wizidentify_command, B | A | D, nullptr},
    {0, "wizintrinsic", "set an intrinsic", wizintrinsic_command, B | A | D, nullptr},
    {C('v'), "wizlevelport", "teleport to another level", wizlevelport_command, B | A | D, nullptr},
    {0, "wizmakemap", "recreate the current level", wizmakemap_command, B | D, nullptr},
    {C('f'), "wizmap", "map the level", wizmap_command, B | A | D, nullptr},
    {0, "wizrumorcheck", "噂の境界を検証する", wizrumorcheck_command, B | A | D, nullptr},
    {0, "wizsmell", "怪物の匂いを嗅ぐ", wizsmell_command, B | A | D, nullptr},
    {0, "wizwhere", "show locations of special levels", wizwhere_command, B | A | D, nullptr},
    {C('w'), "wizwish", "wish for something", wizwish_command, B | A | D, nullptr},
    {0, "wmode", "壁モードを見る", wmode_command, B | A | D, nullptr},
    {'z', "zap", "杖を振る", zap_command, 0, nullptr},
    {0, nullptr, nullptr, wait_command, 0, nullptr},
};

// Indexed by the key's byte value, with null for a key that runs no command. Entries point into
// extended_command_table, so several keys can share one row, and a change to that row's flags
// shows through all of them.
extended_command* command_keys[256];
// Maps a special-key code to its key, not the other way round, because one key can serve several
// codes: 'm' is the default for SK_REQMENU, SK_NOPICKUP and SK_GETPOS_MON_NEXT.
std::uint8_t special_keys[special_key_count];
// Remembers which layout swaps are currently applied to command_keys. reset_key_layout compares it
// with the options, so the flags here and the contents of command_keys must change together.
key_layout_state key_layout;

// The code in each row is used as an index into special_keys. A row with a null binding name gets
// its default key but cannot be rebound, because bind_special_key skips it.
const special_key_row special_key_table[special_key_count] = {
    {SK_ESCAPE, 27, nullptr},
    {SK_REPEAT, C('a'), "repeat"},
    {SK_REQMENU, 'm', "reqmenu"},
    {SK_RUN, 'G', "run"},
    {SK_RUN_NUMPAD, '5', "run.numpad"},
    {SK_RUSH, 'g', "rush"},
    {SK_FIGHT, 'F', "fight"},
    {SK_FIGHT_NUMPAD, '-', "fight.numpad"},
    {SK_NOPICKUP, 'm', "nopickup"},
    {SK_RUN_NOPICKUP, 'M', "run.nopickup"},
    {SK_DOINV, '0', "doinv"},
    {SK_TRAVEL_CLICK, 0x90, nullptr},
    {SK_LOOK_CLICK, 0x8f, nullptr},
    {SK_REDRAW, C('r'), "redraw"},
    {SK_REDRAW_NUMPAD, C('l'), "redraw.numpad"},
    {SK_GETDIR_SELF, '.', "getdir.self"},
    {SK_GETDIR_SELF2, 's', "getdir.self2"},
    {SK_GETDIR_HELP, '?', "getdir.help"},
    {SK_COUNT, 'n', "count"},
    {SK_GETPOS_SELF, '@', "getpos.self"},
    {SK_GETPOS_PICK, '.', "getpos.pick"},
    {SK_GETPOS_PICK_QUICK, ',', "getpos.pick.quick"},
    {SK_GETPOS_PICK_ONCE, ';', "getpos.pick.once"},
    {SK_GETPOS_PICK_VERBOSE, ':', "getpos.pick.verbose"},
    {SK_GETPOS_VALID, '$', "getpos.valid"},
    {SK_GETPOS_AUTODESCRIBE, '#', "getpos.autodescribe"},
    {SK_GETPOS_MON_NEXT, 'm', "getpos.mon.next"},
    {SK_GETPOS_MON_PREV, 'M', "getpos.mon.prev"},
    {SK_GETPOS_OBJ_NEXT, 'o', "getpos.obj.next"},
    {SK_GETPOS_OBJ_PREV, 'O', "getpos.obj.prev"},
    {SK_GETPOS_DOOR_NEXT, 'd', "getpos.door.next"},
    {SK_GETPOS_DOOR_PREV, 'D', "getpos.door.prev"},
    {SK_GETPOS_UNEXPLORED_NEXT, 'x', "getpos.unexplored.next"},
    {SK_GETPOS_UNEXPLORED_PREV, 'X', "getpos.unexplored.prev"},
    {SK_GETPOS_VALID_NEXT, 'z', "getpos.valid.next"},
    {SK_GETPOS_VALID_PREV, 'Z', "getpos.valid.prev"},
    {SK_GETPOS_ALL_NEXT, 'a', "getpos.all.next"},
    {SK_GETPOS_ALL_PREV, 'A', "getpos.all.prev"},
    {SK_GETPOS_HELP, '?', "getpos.help"},
    {SK_GETPOS_FILTER, '"', "getpos.filter"},
    {SK_GETPOS_MOVESKIP, '*', "getpos.moveskip"},
    {SK_GETPOS_MENU, '!', "getpos.menu"},
};

namespace {

// Bindings beyond the rows' own keys. The letters among them are direction
// keys too; they reach these commands only while the number pad is on.
struct extra_binding {
    std::uint8_t key;
    // Must match a name in extended_command_table exactly. bind_default_keys ignores the result of
    // the binding call, so an unmatched name would leave the key as it was, with no message.
    const char* name;
};
// Applied after the rows' own keys, so an entry here would win over a row that uses the same key.
constexpr extra_binding extra_bindings[] = {
    {C('l'), "redraw"},
    {'h', "help"},
    {'j', "jump"},
    {'k', "kick"},
    {'l', "loot"},
    {C('n'), "annotate"},
    {M('n'), "name"},
    {M('N'), "name"},
    {'u', "untrap"},
    {M('O'), "overview"},
    {M('2'), "twoweapon"},
    {' ', "wait"},
};

// The position in the string is the direction, so all four layouts must keep the same order: index
// 1 is 'y', 'z', '7' and '1' in turn. The compass directions come first, because the movement-key
// loops take only the first compass_direction_count characters; down and up follow.
constexpr const char letter_layout[] = "hykulnjb><";
constexpr const char qwertz_layout[] = "hzkulnjb><";
constexpr const char number_pad_layout[] = "47896321><";
// The number pad layout with its top and bottom rows exchanged: '7', '8', '9' trade places with
// '1', '2', '3', matching the exchange made by swap_phone_digits.
constexpr const char phone_layout[] = "41236987><";

// Swapping the same pair twice restores both entries. The layout switches depend on this: one call
// turns a layout on and the next turns it off, with no saved copy. Whatever is bound at the time
// moves, including bindings made after the defaults.
void swap_key_commands(std::uint8_t a, std::uint8_t b)
{
    extended_command* held = command_keys[a];
    command_keys[a] = command_keys[b];
    command_keys[b] = held;
}

// Covers the plain, shifted, control, meta, meta-shifted and meta-control forms, so a command
// follows its letter under every modifier. With the default bindings, "suspend" moves from
// control-Z to control-Y.
void swap_qwertz_pairs()
{
    swap_key_commands('y', 'z');
    swap_key_commands('Y', 'Z');
    swap_key_commands(C('y'), C('z'));
    swap_key_commands(M('y'), M('z'));
    swap_key_commands(M('Y'), M('Z'));
    swap_key_commands(M(C('y')), M(C('z')));
}

void swap_phone_digits()
{
    for (char low = '1'; low <= '3'; ++low) {
        // Adding 6 pairs '1' with '7', '2' with '8' and '3' with '9'; the middle row stays put.
        // The meta forms move too, so the default "twoweapon" on meta-2 goes to meta-8.
        char high = static_cast<char>(low + 6);
        swap_key_commands(low, high);
        swap_key_commands(M(low), M(high));
    }
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// One element of an AUTOCOMPLETE list.
void autocomplete_element(std::string element, bool on)
{
    // Trims blanks at both ends, because names are compared exactly. The end scan stops at start,
    // so an element made only of blanks becomes empty instead of running past the front.
    std::size_t start = 0;
    while (start < element.size() && is_blank(element[start]))
        ++start;
    std::size_t end = element.size();
    while (end > start && is_blank(element[end - 1]))
        --end;
    element = element.substr(start, end - start);
    // Empty elements, such as those from a doubled or trailing comma, are skipped without a
    // message.
    if (element.empty())
        return;
    // A leading '!' reverses the caller's setting for this element alone, so it turns completion
    // off in an "on" list and on in an "off" list. Only one is consumed: "!!pray" is looked up as
    // "!pray" and reported as invalid.
    if (element[0] == '!') {
        on = !on;
        start = 1;
        // Blanks may follow the mark, so "! pray" means the same as "!pray".
        while (start < element.size() && is_blank(element[start]))
            ++start;
        element = element.substr(start);
    }
    extended_command* row = find_extended_command(element.c_str());
    if (!row) {
        raw_print_fmt("Bad autocomplete: invalid extended command '%s'.", element.c_str());
        // The port may leave this hook unset, so it is tested before the call.
        if (live_port.wait_synch)
            live_port.wait_synch();
        return;
    }
    // Only the autocomplete bit changes; the row's other flags must survive. The change is made in
    // the shared table, and reset_key_layout does not undo it.
    if (on)
        row->flags |= cmd_autocomplete;
    else
        row->flags &= static_cast<std::uint8_t>(~cmd_autocomplete);
}

} // namespace

int command_not_built()
{
    msg_plain("そのコマンドはまだ実装されていない．");
    return 0;
}

// Exact, case-sensitive search from the top of the table; abbreviations do not match. The result
// points into the static table, so it can be kept in command_keys. Null means no such command or a
// null name.
extended_command* find_extended_command(const char* name)
{
    if (!name)
        return nullptr;
    // The closing row is recognised by its null name, not by its handler, which is set. Without
    // that row the scan would run off the table.
    for (extended_command* row = extended_command_table; row->name; ++row)
        if (std::strcmp(row->name, name) == 0)
            return row;
    return nullptr;
}

// Discards every current binding, then builds the defaults in two layers. It knows nothing of
// layout swaps, so reset_key_layout clears its layout flags before calling it.
void bind_default_keys()
{
    for (extended_command*& entry : command_keys)
        entry = nullptr;
    // Rows with key 0 have no default key and are reached by name. If two rows shared a key, the
    // later one would hold it.
    for (extended_command* row = extended_command_table; row->name; ++row)
        if (row->key)
            command_keys[row->key] = row;
    for (const extra_binding& extra : extra_bindings)
        bind_key_to_command(extra.key, extra.name);
}

// Returns false and leaves the binding alone when the key is outside 1..255 or the name is
// unknown. Other keys bound to the same command keep it, since binding adds a key and does not
// move the command.
bool bind_key_to_command(int key, const char* name)
{
    // Key 0 is what an invalid written key turns into: never a command.
    if (key <= 0 || key > 0xff || !name)
        return false;
    // "nothing" is a reserved word, not a table row, so it has to be handled before the lookup,
    // which would reject it.
    if (std::strcmp(name, "nothing") == 0) {
        command_keys[key] = nullptr;
        return true;
    }
    extended_command* row = find_extended_command(name);
    if (!row)
        return false;
    command_keys[key] = row;
    return true;
}

// Replaces the key held for one special code. The old key is dropped, unlike in
// bind_key_to_command, where a command may have many keys.
bool bind_special_key(int key, const char* name)
{
    if (!name)
        return false;
    for (const special_key_row& row : special_key_table) {
        // The name is tested for null first, because rows such as SK_ESCAPE have none and strcmp
        // needs a real string.
        if (row.binding_name && std::strcmp(row.binding_name, name) == 0) {
            special_keys[row.code] = static_cast<std::uint8_t>(key);
            return true;
        }
    }
    return false;
}

// With initial set, puts back the defaults and forgets all layout state. Otherwise it brings
// command_keys into line with the number pad options: give the old movement keys their commands
// back, apply the swaps that changed, then take the new movement keys away. For example, 'j' holds
// "jump" by default; in the letter layout that is set aside, and turning the number pad on
// restores it while '2' becomes the movement key.
void reset_key_layout(bool initial)
{
    bool changed = false;
    if (initial) {
        key_layout.number_pad = false;
        key_layout.qwertz = false;
        key_layout.old_keypad = false;
        key_layout.phone_layout = false;
        // A backup from before the reset must not be written over the fresh default bindings on
        // the next call.
        key_layout.backup_valid = false;
        for (const special_key_row& row : special_key_table)
            special_keys[row.code] = row.default_key;
        bind_default_keys();
        changed = true;
    } else {
        // This must come before the swaps, which exchange whole entries and would otherwise move
        // the nulls left on movement keys. move_keys still describes the previous layout here; it
        // is rewritten only further down.
        if (key_layout.backup_valid) {
            for (int i = 0; i < compass_direction_count; ++i)
                command_keys[key_layout.move_keys[i]] = key_layout.move_key_backup[i];
        }
        bool number_pad = iflags.number_pad_on;
        // Switching the number pad moves no bindings by itself; it only selects other direction
        // strings below.
        if (number_pad != key_layout.number_pad) {
            key_layout.number_pad = number_pad;
            changed = true;
        }
        // Bit 1 of the mode has two meanings: the qwertz layout with the number pad off, the old
        // keypad with it on. Mode 3 therefore gives qwertz alone when the pad is off, and both the
        // old keypad and the phone layout when it is on.
        bool qwertz = (iflags.number_pad_mode & 1) && !number_pad;
        // The swap runs only when the setting differs from what is applied. Repeating it with no
        // change would undo it.
        if (qwertz != key_layout.qwertz) {
            swap_qwertz_pairs();
            key_layout.qwertz = qwertz;
            changed = true;
        }
        bool old_keypad = number_pad && (iflags.number_pad_mode & 1);
        if (old_keypad != key_layout.old_keypad) {
            swap_key_commands('5', M('5'));
            // While the old keypad is on, meta-0 runs whatever 'I' is bound to at this moment;
            // turning it off leaves meta-0 with no command.
            command_keys[M('0')] = old_keypad ? command_keys['I'] : nullptr;
            key_layout.old_keypad = old_keypad;
            changed = true;
        }
        bool phone = number_pad && (iflags.number_pad_mode & 2);
        if (phone != key_layout.phone_layout) {
            swap_phone_digits();
            key_layout.phone_layout = phone;
            changed = true;
        }
    }
    // An initial reset counts as a change every time; other calls count once at most, however many
    // settings differ. A call that finds nothing different leaves the counter alone.
    if (changed)
        ++key_layout.change_counter;

    // The phone layout is tested first because it is on only together with the number pad; in the
    // other order it would never be chosen.
    const char* keys = key_layout.phone_layout ? phone_layout
                       : key_layout.number_pad ? number_pad_layout
                       : key_layout.qwertz     ? qwertz_layout
                                               : letter_layout;
    // The extra character is the terminating null, so the copies remain valid strings.
    std::memcpy(key_layout.direction_keys, keys, direction_count + 1);
    // With the number pad on, letters are not movement keys, but this copy still holds the letter
    // directions. With it off, both copies are the same, including the qwertz variant.
    std::memcpy(key_layout.letter_direction_keys, key_layout.number_pad ? letter_layout : keys,
                direction_count + 1);
    // These are the keys whose commands the next call gives back. The cast keeps them usable as
    // indexes into command_keys.
    for (int i = 0; i < compass_direction_count; ++i)
        key_layout.move_keys[i] = static_cast<std::uint8_t>(keys[i]);

    // Movement keys never reach the command rows: the dispatcher decodes them
    // first, and a command left on one could only be reached by accident.
    if (!initial) {
        // Each command is saved before its key is cleared. The initial call skips this, so a
        // binding made on a movement key between that call and the next lands in command_keys and
        // is then saved here with the rest.
        for (int i = 0; i < compass_direction_count; ++i) {
            std::uint8_t key = key_layout.move_keys[i];
            key_layout.move_key_backup[i] = command_keys[key];
            command_keys[key] = nullptr;
        }
        key_layout.backup_valid = true;
    }
}

// Working from the right lets the leftmost mention have the last word: with on set, "pray,!pray"
// first clears the flag and then sets it, leaving "pray" completed.
void set_command_autocomplete(const char* list, bool on)
{
    if (!list)
        return;
    // The list is cut at its first comma (or, without one, its first colon)
    // and the rest is handled before the element in front of the cut, so
    // the leftmost mention of a command decides.
    std::vector<std::string> elements;
    std::string rest = list;
    for (;;) {
        // A colon separates only once no comma remains in the rest. "pray,sit:dip" gives three
        // elements, while in "pray:sit,dip" the first element is the whole of "pray:sit".
        std::size_t cut = rest.find(',');
        if (cut == std::string::npos)
            cut = rest.find(':');
        // The last piece is stored even when empty, which is harmless because autocomplete_element
        // skips it.
        if (cut == std::string::npos) {
            elements.push_back(rest);
            break;
        }
        elements.push_back(rest.substr(0, cut));
        rest = rest.substr(cut + 1);
    }
    for (auto element = elements.rbegin(); element != elements.rend(); ++element)
        autocomplete_element(*element, on);
}

// Turns a written key into its code, with 0 for text it cannot read; bind_key_to_command refuses
// 0. Accepted are a single character, three bracketed names, control and meta prefixes with or
// without a dash, and a three-digit decimal code.
int key_from_text(const char* text)
{
    if (!text)
        return 0;
    while (is_blank(*text))
        ++text;
    std::size_t length = std::strlen(text);
    while (length > 0 && is_blank(text[length - 1]))
        --length;
    std::string key(text, length);

    if (key.empty())
        return 0;
    // Must come before the prefix and digit tests, so that a lone 'C', 'M', '^' or '5' means that
    // very key. It also guarantees a second character for the code below. The cast keeps bytes
    // above 127 positive.
    if (key.size() == 1)
        return static_cast<unsigned char>(key[0]);
    if (key == "<enter>")
        return '\n';
    // Needed as a word because a literal space has already been trimmed away.
    if (key == "<space>")
        return ' ';
    if (key == "<esc>")
        return 27;

    char first = key[0];
    if (first == 'C' || first == 'c' || first == '^' || first == 'M' || first == 'm') {
        std::size_t at = 1;
        // The dash is a separator only if something follows it. "M-a" is meta-a, but in "M-" the
        // dash is itself the key, giving meta-dash.
        if (key[at] == '-' && at + 1 < key.size())
            ++at;
        // Exactly one character may remain after the prefix, so "M-ab" is rejected.
        if (key.size() - at != 1)
            return 0;
        unsigned char c = static_cast<unsigned char>(key[at]);
        if (first == 'M' || first == 'm')
            return meta_key(c);
        // Keeping the low five bits makes letter case irrelevant: 'a' (0x61) and 'A' (0x41) both
        // give 1.
        return c & 0x1f;
    }
    if (first >= '0' && first <= '9') {
        if (key.size() < 3 || !all_digits(key.c_str(), 3))
            return 0;
        int value = (key[0] - '0') * 100 + (key[1] - '0') * 10 + (key[2] - '0');
        // Codes past a byte wrap round: "065" gives 65 and "300" gives 44. "256" gives 0, the same
        // as an unreadable key.
        return value % 256;
    }
    return 0;
}

// Writes a key in caret and meta notation: 1 becomes "^A", 0x81 becomes "M-^A". The result sits in
// one of five rotating static buffers, so up to five results can be used in one message, but the
// sixth call overwrites the first; copy a text that must last longer.
const char* ctrl_char_text(int key)
{
    // The longest text, such as "M-^A", has four characters, so five bytes hold it with its
    // terminator.
    static char buffers[5][5];
    static int next = 0;
    char* text = buffers[next];
    next = (next + 1) % 5;

    int at = 0;
    // Brings a key that arrived as a negative char back to 0..255 before the meta bit is tested.
    key &= 0xff;
    if (key & 0x80) {
        text[at++] = 'M';
        text[at++] = '-';
        key &= 0x7f;
    }
    // Adding 0x40 turns a control code into its caret letter: 1 gives 'A' and 27 gives '['. Code
    // 127 falls outside that rule and has its own branch.
    if (key < 32) {
        text[at++] = '^';
        text[at++] = static_cast<char>(key + 0x40);
    } else if (key == 127) {
        text[at++] = '^';
        text[at++] = '?';
    } else {
        text[at++] = static_cast<char>(key);
    }
    text[at] = '\0';
    return text;
}

// The caller's buffer needs at least 8 bytes, for "<space>" or "<enter>" and the terminator.
// Copying into it frees the result from the rotating buffers of ctrl_char_text.
char* key_display_name(int key, char* buffer)
{
    const char* name;
    // The bracketed names apply to the plain keys only. With the meta bit set the value matches no
    // case, so meta-escape is written "M-^[".
    switch (key & 0xff) {
    case ' ': name = "<space>"; break;
    case 27: name = "<esc>"; break;
    case '\n': name = "<enter>"; break;
    case 127: name = "<del>"; break;
    default: name = ctrl_char_text(key); break;
    }
    std::strcpy(buffer, name);
    return buffer;
}
