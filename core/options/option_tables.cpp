// The option tables and the operations on them. The tables are the
// vocabulary of every option source; their order is the order of look-up and
// of every listing.
#include "core/options/option_tables.h"

#include <cstdlib>
#include <cstring>

#include "core/frame/alloc.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/text_compare.h"
#include "core/hero/hero.h"
#include "core/options/flags.h"

namespace {

// Stands for an option whose name is known but which has no storage in the program: both pointers
// are null, so option_has_flag is false, reading gives false and writing does nothing.
constexpr option_flag none{nullptr, nullptr};
// Keeps the address of the field, not its value, so a change made through the table is seen at
// once by code reading the field directly, and the reverse.
constexpr option_flag g(bool& field) { return {&field, nullptr}; }
// For fields stored as a byte in the hero record, which a pointer to bool cannot address. A row
// fills one of the two pointers and leaves the other null.
constexpr option_flag hero_byte(std::uint8_t& field) { return {nullptr, &field}; }

} // namespace

#define GF(name) g(game_flags.name)
#define IF(name) g(iflags.name)

// The array is not const because set_option_mod_status rewrites the status column while the
// program runs. A new row needs boolean_option_count raised with it, and the null row must stay
// last, since the look-ups stop there. Order matters too: set_option_mod_status takes the first
// row that begins with the name it is given, so a name that starts another must come before it, as
// "time" does before "timed_delay" and "travel" before "travel_debug".
boolean_option boolean_options[boolean_option_count + 1] = {
    {"acoustics", GF(acoustics), true, MOD_GAME},
    {"altmeta", none, true, MOD_DISPLAY},
    {"ascii_map", IF(ascii_map), true, MOD_GAME},
    {"asksavedisk", none, false, MOD_CONFIG},
    {"autodescribe", IF(autodescribe), true, MOD_GAME},
    {"autodig", GF(autodig), false, MOD_GAME},
    {"autoopen", GF(autoopen), true, MOD_GAME},
    {"autopickup", GF(autopickup), true, MOD_GAME},
    {"autoquiver", GF(autoquiver), false, MOD_GAME},
    {"BIOS", none, false, MOD_CONFIG},
    {"blind", hero_byte(hero.born_blind), false, MOD_DISPLAY},
    {"bones", GF(bones), true, MOD_CONFIG},
    {"checkpoint", GF(checkpoint), true, MOD_GAME},
    {"checkspace", none, false, MOD_CONFIG},
    {"clicklook", IF(clicklook), false, MOD_GAME},
    {"cmdassist", IF(cmdassist), true, MOD_GAME},
    {"color", IF(color), true, MOD_GAME},
    {"confirm", GF(confirm), true, MOD_GAME},
    {"dark_room", GF(dark_room), true, MOD_GAME},
    {"eight_bit_tty", IF(eight_bit_tty), false, MOD_GAME},
    {"extmenu", IF(extmenu), false, MOD_GAME},
    {"fast_map", none, true, MOD_CONFIG},
    {"female", GF(female), false, MOD_DISPLAY},
    {"fixinv", GF(fixinv), true, MOD_GAME},
    {"flush", none, false, MOD_CONFIG},
    {"force_invmenu", IF(force_invmenu), false, MOD_GAME},
    {"fullscreen", IF(fullscreen), false, MOD_CONFIG},
    {"goldX", IF(goldX), false, MOD_GAME},
    {"guicolor", IF(guicolor), true, MOD_GAME},
    {"help", GF(help), true, MOD_GAME},
    {"herecmd_menu", IF(herecmd_menu), false, MOD_GAME},
    {"hilite_pet", IF(hilite_pet), false, MOD_GAME},
    {"hilite_pile", IF(hilite_pile), false, MOD_GAME},
    {"hitpointbar", IF(hitpointbar), false, MOD_GAME},
    {"ignintr", GF(ignintr), false, MOD_GAME},
    {"implicit_uncursed", IF(implicit_uncursed), true, MOD_GAME},
    {"large_font", IF(large_font), false, MOD_CONFIG},
    {"legacy", GF(legacy), true, MOD_DISPLAY},
    {"lit_corridor", GF(lit_corridor), false, MOD_GAME},
    {"lootabc", GF(lootabc), false, MOD_GAME},
    {"mail", none, true, MOD_CONFIG},
    {"mention_walls", IF(mention_walls), false, MOD_GAME},
    {"menucolors", IF(menucolors), false, MOD_GAME},
    {"menu_tab_sep", IF(menu_tab_sep), false, MOD_DEBUG},
    {"menu_objsyms", IF(menu_objsyms), false, MOD_GAME},
    {"menu_overlay", IF(menu_overlay), true, MOD_GAME},
    {"monpolycontrol", IF(monpolycontrol), false, MOD_DEBUG},
    {"news", IF(news), true, MOD_DISPLAY},
    {"nudist", hero_byte(hero.nudist), false, MOD_DISPLAY},
    {"null", GF(null), true, MOD_GAME},
    {"page_wait", none, false, MOD_CONFIG},
    {"perm_invent", IF(perm_invent), false, MOD_GAME},
    {"pickup_thrown", GF(pickup_thrown), true, MOD_GAME},
    {"popup_dialog", IF(popup_dialog), false, MOD_GAME},
    {"preload_tiles", IF(preload_tiles), true, MOD_DISPLAY},
    {"pushweapon", GF(pushweapon), false, MOD_GAME},
    {"rawio", none, false, MOD_CONFIG},
    {"rest_on_space", GF(rest_on_space), false, MOD_GAME},
    {"safe_pet", GF(safe_pet), true, MOD_GAME},
    {"sanity_check", IF(sanity_check), false, MOD_DEBUG},
    {"selectsaved", IF(selectsaved), true, MOD_DISPLAY},
    {"showexp", GF(showexp), false, MOD_GAME},
    {"showrace", GF(showrace), false, MOD_GAME},
    {"showscore", none, false, MOD_CONFIG},
    {"silent", GF(silent), true, MOD_GAME},
    {"softkeyboard", IF(softkeyboard), false, MOD_CONFIG},
    {"sortpack", GF(sortpack), true, MOD_GAME},
    {"sparkle", GF(sparkle), true, MOD_GAME},
    {"splash_screen", IF(splash_screen), true, MOD_DISPLAY},
    {"standout", GF(standout), false, MOD_GAME},
    {"status_updates", IF(status_updates), true, MOD_DISPLAY},
    {"tiled_map", IF(tiled_map), false, MOD_DISPLAY},
    {"time", GF(time), false, MOD_GAME},
    {"timed_delay", none, false, MOD_GAME},
    {"tombstone", GF(tombstone), true, MOD_GAME},
    {"toptenwin", IF(toptenwin), false, MOD_GAME},
    {"travel", GF(travel), true, MOD_GAME},
    {"travel_debug", IF(travel_debug), false, MOD_DEBUG},
    {"use_darkgray", IF(use_darkgray), true, MOD_CONFIG},
    {"use_inverse", IF(use_inverse), true, MOD_GAME},
    {"verbose", GF(verbose), true, MOD_GAME},
    {"vt_tiledata", none, false, MOD_CONFIG},
    {"whatis_menu", IF(whatis_menu), false, MOD_GAME},
    {"whatis_moveskip", IF(whatis_moveskip), false, MOD_GAME},
    {"wizweight", IF(wizweight), false, MOD_DEBUG},
    {"wraptext", IF(wraptext), false, MOD_GAME},
    {nullptr, none, false, 0},
};

#undef GF
#undef IF

// The position of a row is its identity: compound_option_index returns it, so inserting or moving
// a row changes the index of those after it. The prefix rule of the boolean table holds here as
// well, which is why "align" stands before "align_message" and "align_status". The last column may
// be rewritten at run time, and the null row ends each search.
compound_option compound_options[compound_option_count + 1] = {
    {"align", "ゲームスタート時の属性 (lawful, neutral, or chaoticのいずれか)", 8, MOD_DISPLAY},
    {"align_message", "メッセージウィンドウの揃え", 20, MOD_DISPLAY},
    {"align_status", "状況ウィンドウの揃え", 20, MOD_DISPLAY},
    {"altkeyhandler", "ALTキーハンドラ", 20, MOD_GAME},
    {"boulder", "巨岩を表示するシンボル文字", 1, MOD_GAME},
    {"catname", "冒険を供にする(最初の)猫の名前 (例 catname:たま)", 63, MOD_DISPLAY},
    {"disclose", "ゲーム終了時に見る情報の種類", 14, MOD_GAME},
    {"dogname", "冒険を供にする(最初の)犬の名前 (例 dogname:ポチ)", 63, MOD_DISPLAY},
    {"dungeon", "ダンジョンを描画するシンボル文字", 43, MOD_CONFIG},
    {"effects", "特殊効果を描画するシンボル文字", 32, MOD_CONFIG},
    {"font_map", "マップウィンドウに使用するフォント", 40, MOD_DISPLAY},
    {"font_menu", "メニューに使用するフォント", 40, MOD_DISPLAY},
    {"font_message", "メッセージウィンドウに使用するフォント", 40, MOD_DISPLAY},
    {"font_size_map", "マップフォントのサイズ", 20, MOD_DISPLAY},
    {"font_size_menu", "メニューフォントのサイズ", 20, MOD_DISPLAY},
    {"font_size_message", "メッセージフォントのサイズ", 20, MOD_DISPLAY},
    {"font_size_status", "状況フォントのサイズ", 20, MOD_DISPLAY},
    {"font_size_text", "テキストフォントのサイズ", 20, MOD_DISPLAY},
    {"font_status", "状況ウィンドウに使用するフォント", 40, MOD_DISPLAY},
    {"font_text", "テキストウィンドウに使用するフォント", 40, MOD_DISPLAY},
    {"fruit", "好物の果物の名前", 32, MOD_GAME},
    {"gender", "ゲーム開始時の性別(male または female)", 8, MOD_DISPLAY},
    {"horsename", "冒険を供にする(最初の)馬の名前 (例 horsename:シルバー)", 63, MOD_DISPLAY},
    {"map_mode", "ウィンドウ表示時のマップの表示モード", 20, MOD_DISPLAY},
    {"menustyle", "オブジェクトを選択するときのユーザーインタフェース", 13, MOD_GAME},
    {"menu_deselect_all", "全てのアイテムを非選択", 4, MOD_CONFIG},
    {"menu_deselect_page", "現在表示されているページのアイテムを非選択", 4, MOD_CONFIG},
    {"menu_first_page", "メニューの最初のページへ", 4, MOD_CONFIG},
    {"menu_headings", "強調，反転または下線で種類を表示する", 9, MOD_GAME},
    {"menu_invert_all", "全てのアイテムを反転", 4, MOD_CONFIG},
    {"menu_invert_page", "現在表示されているページのアイテムを反転", 1, MOD_SYSCONF},
    {"menu_last_page", "メニューの最後のページへ", 4, MOD_CONFIG},
    {"menu_next_page", "次のメニューのページへ", 4, MOD_CONFIG},
    {"menu_previous_page", "前のメニューのページへ", 4, MOD_CONFIG},
    {"menu_search", "メニューの検索", 4, MOD_CONFIG},
    {"menu_select_all", "全てのアイテムを選択", 4, MOD_CONFIG},
    {"menu_select_page", "現在表示されている全てのアイテムを選択", 4, MOD_CONFIG},
    {"monsters", "モンスターに使用されるシンボル文字", 61, MOD_CONFIG},
    {"msghistory", "先頭行に表示されたメッセージ履歴の保存数", 5, MOD_DISPLAY},
    {"msg_window", "メッセージウィンドウのタイプを設定", 1, MOD_GAME},
    {"name", "あなたの名前 (例 name:マーリン-W)", 32, MOD_DISPLAY},
    {"mouse_support", "ゲームがマウスからのクリック情報を受け取る", 0, MOD_GAME},
    {"number_pad", "ナンバーパッドを使用する", 1, MOD_GAME},
    {"objects", "アイテムに使用されるシンボル文字", 18, MOD_CONFIG},
    {"packorder", "背負い袋内の物の順番", 18, MOD_GAME},
    {"paranoid_confirmation", "一部の状況で追加の確認をする", 28, MOD_GAME},
    {"petattr", "ペットをハイライトするための属性", 88, MOD_GAME},
    {"pettype", "あなたの選択した初期ペットの種類", 4, MOD_DISPLAY},
    {"pickup_burden", "拾うときに最大荷重になる手前で確認する", 20, MOD_GAME},
    {"pickup_types", "自動で拾いあげる物のシンボル", 18, MOD_GAME},
    {"pile_limit", "「ここにはたくさんのものがある」のしきい値", 24, MOD_GAME},
    {"playmode", "通常モード，探検モード，デバッグモードのいずれか", 8, MOD_DISPLAY},
    {"player_selection", "キャラクター選択にダイアログや確認画面を使う", 12, MOD_DISPLAY},
    {"race", "ゲーム開始時の種族 (例 Human, Elf)", 32, MOD_DISPLAY},
    {"role", "ゲーム開始時の職業 (例 Barbarian, Valkyrie)", 32, MOD_DISPLAY},
    {"runmode", "トラベルコマンド等での連続移動時の描画頻度", 9, MOD_GAME},
    {"scores", "ゲーム終了時に見るスコアの種類", 32, MOD_GAME},
    {"scroll_amount", "scroll_marginに届いたときのマップスクロール量", 20, MOD_DISPLAY},
    {"scroll_margin", "マップ端からのマップスクロール開始距離", 20, MOD_DISPLAY},
    {"sortloot", "物体選択リストを説明でソートする", 4, MOD_GAME},
    {"statushilites", "0=ステータスハイライトなし，Nターン毎にハイライト表示", 20, MOD_GAME},
    {"statuslines", "ステータス表示に2,3行使う", 20, MOD_CONFIG},
    {"symset", "symbolsファイルから表示シンボルの設定を読み込む", 70, MOD_GAME},
    {"roguesymset", "symbolsファイルからローグレベルの表示シンボルの設定を読み込む", 70, MOD_GAME},
    {"subkeyvalue", "キーマッピングを変更する", 7, MOD_CONFIG},
    {"suppress_alert", "バージョン間の違いに関する警告メッセージの無効化", 8, MOD_GAME},
    {"term_cols", "桁数", 6, MOD_CONFIG},
    {"term_rows", "行数", 6, MOD_CONFIG},
    {"tile_width", "タイルの幅", 20, MOD_DISPLAY},
    {"tile_height", "タイルの高さ", 20, MOD_DISPLAY},
    {"tile_file", "タイルファイルの名前", 70, MOD_DISPLAY},
    {"traps", "罠を描画するシンボル文字", 24, MOD_CONFIG},
    {"vary_msgcount", "一度に表示するメッセージの数", 20, MOD_DISPLAY},
    {"whatis_coord", "カーソル位置を自動説明するときに座標を表示する", 1, MOD_GAME},
    {"whatis_filter", "次や手前をターゲットするときに座標位置をフィルタする", 1, MOD_GAME},
    {"windowborders", "0 (off), 1 (on), 2 (auto)", 9, MOD_GAME},
    {"windowcolors", "ウィンドウを指定した前景色/背景色で表示する", 80, MOD_DISPLAY},
    {"windowtype", "使用するウインドウシステム", 16, MOD_DISPLAY},
    {"DECgraphics", "DECGraphics表示シンボルを読み込む", 70, MOD_CONFIG},
    {"IBMgraphics", "IBMGraphics表示シンボルを読み込む", 70, MOD_CONFIG},
    {"kcode", "端末の漢字コード", 4, MOD_CONFIG},
    {nullptr, nullptr, 0, 0},
};

// Ties an option name to its bit in live_port.caps. Each bit belongs to one row here, and
// "mouse_support" takes the top bit of 32, so masks must stay unsigned and 32 bits wide.
const port_option port_options[] = {
    {"ascii_map", 0x4},
    {"color", 0x1},
    {"eight_bit_tty", 0x4000000},
    {"hilite_pet", 0x2},
    {"popup_dialog", 0x1000000},
    {"player_selection", 0x40000000},
    {"preload_tiles", 0x10},
    {"tiled_map", 0x8},
    {"tile_file", 0x80},
    {"tile_width", 0x20},
    {"tile_height", 0x40},
    {"use_inverse", 0x100},
    {"align_message", 0x200},
    {"align_status", 0x400},
    {"font_map", 0x1000},
    {"font_menu", 0x8000},
    {"font_message", 0x2000},
    {"font_size_map", 0x20000},
    {"font_size_menu", 0x100000},
    {"font_size_message", 0x40000},
    {"font_size_status", 0x80000},
    {"font_size_text", 0x200000},
    {"font_status", 0x4000},
    {"font_text", 0x10000},
    {"map_mode", 0x10000000},
    {"scroll_amount", 0x2000000},
    {"scroll_margin", 0x400000},
    {"splash_screen", 0x800000},
    {"vary_msgcount", 0x800},
    {"windowcolors", 0x20000000},
    {"mouse_support", 0x80000000},
    {nullptr, 0},
};

// These bits belong to live_port.caps2 and are numbered apart from the table above: 0x1 is
// "fullscreen" here but "color" there, so a mask must go with its own table. Rows may share a bit,
// as the three names on 0x8 and the pair "term_cols" and "term_rows" on 0x200 do; such names are
// supported, or have their status changed, together.
const port_option port_options2[] = {
    {"fullscreen", 0x1},
    {"softkeyboard", 0x2},
    {"wraptext", 0x4},
    {"use_darkgray", 0x20},
    {"hitpointbar", 0x40},
    {"hilite_status", 0x8},
    {"status hilite rules", 0x8},
    {"statushilites", 0x8},
    {"term_cols", 0x200},
    {"term_rows", 0x200},
    {"petattr", 0x1000},
    {"guicolor", 0x2000},
    {"statuslines", 0x400},
    {"windowborders", 0x800},
    {nullptr, 0},
};

bool option_has_flag(const boolean_option& row)
{
    return row.flag.flag || row.flag.byte;
}

bool option_flag_value(const boolean_option& row)
{
    if (row.flag.flag)
        return *row.flag.flag;
    // A row without storage also gives false, so a caller that must tell "off" from "no value
    // kept" asks option_has_flag first.
    return row.flag.byte && *row.flag.byte;
}

void set_option_flag(const boolean_option& row, bool on)
{
    // The row is const but the field it points to is not, so only the option's value changes. A
    // byte field gets exactly 1 or 0, and a row without storage is left alone without a report.
    if (row.flag.flag)
        *row.flag.flag = on;
    else if (row.flag.byte)
        *row.flag.byte = on ? 1 : 0;
}

const boolean_option* find_boolean_option(const char* name)
{
    // The match is exact and case-sensitive, so neither "Color" nor the short form "col" finds
    // "color"; the caller must pass the full table spelling and be ready for null.
    for (const boolean_option* row = boolean_options; row->name; ++row)
        if (std::strcmp(row->name, name) == 0)
            return row;
    return nullptr;
}

int compound_option_index(const char* name)
{
    // Index 0 is a real answer, the row of "align", so callers must compare the result with -1 and
    // not test it for zero.
    for (int i = 0; compound_options[i].name; ++i)
        if (std::strcmp(compound_options[i].name, name) == 0)
            return i;
    return -1;
}

namespace {

const port_option* find_port_option(const port_option* table, const char* name)
{
    // The table's length is not passed in; the walk ends only at the row with a null name, so a
    // table given here must have one.
    for (const port_option* row = table; row->name; ++row)
        if (std::strcmp(row->name, name) == 0)
            return row;
    return nullptr;
}

bool valid_status(int status)
{
    // A plain range test, which works only while MOD_SYSCONF is the lowest and MOD_DEBUG the
    // highest of the MOD_ values. A new status has to be placed between them.
    return status >= MOD_SYSCONF && status <= MOD_DEBUG;
}

void set_status_by_mask(const port_option* table, std::uint32_t mask, int status)
{
    // One shared bit is enough to select a row, and the walk goes on after a hit. In port_options2
    // a mask of 0x200 therefore reaches both "term_cols" and "term_rows". The names
    // "hilite_status" and "status hilite rules" are in neither option table, so for them the call
    // below finds nothing to change.
    for (const port_option* row = table; row->name; ++row)
        if (row->bit & mask)
            set_option_mod_status(row->name, status);
}

} // namespace

bool is_port_option(const char* name)
{
    // Tells whether the option depends on the port at all, not whether the running port has it;
    // port_supports_option answers that.
    return find_port_option(port_options, name) != nullptr;
}

bool is_port_option2(const char* name)
{
    return find_port_option(port_options2, name) != nullptr;
}

bool port_supports_option(const char* name)
{
    const port_option* row = find_port_option(port_options, name);
    // False has two meanings here: the name is not in the table, or the live port lacks its bit.
    // Use is_port_option to tell them apart.
    return row && (live_port.caps & row->bit);
}

bool port_supports_option2(const char* name)
{
    const port_option* row = find_port_option(port_options2, name);
    // Names that share a bit get the same answer, so "statushilites" is supported exactly when
    // "hilite_status" is. read_env_options relies on this result to switch highlighting off.
    return row && (live_port.caps2 & row->bit);
}

void set_option_mod_status(const char* name, int status)
{
    // A status out of range is reported and both tables stay as they were.
    if (!valid_status(status)) {
        impossible("set_option_mod_status: status out of range %d.", status);
        return;
    }
    // Only as many bytes as the given name has are compared, without regard to case, so the name
    // acts as a prefix. "TIME" reaches "time", while a bare "menu" would change "menucolors", the
    // first row that begins with it. Pass full names to be sure which row is hit.
    const std::size_t n = std::strlen(name);
    // The boolean table is searched first and a hit there ends the call, so a compound row changes
    // only if no boolean name begins with the same text. A name found in neither table is passed
    // over silently.
    for (boolean_option* row = boolean_options; row->name; ++row)
        if (compare_nocase_n(name, row->name, n) == 0) {
            row->status = status;
            return;
        }
    for (compound_option* row = compound_options; row->name; ++row)
        if (compare_nocase_n(name, row->name, n) == 0) {
            row->status = status;
            return;
        }
}

void set_wc_option_mod_status(std::uint32_t mask, int status)
{
    // Checked before the walk although set_option_mod_status checks again: a bad status then gives
    // one message, not one for each selected row, and the message names this function.
    if (!valid_status(status)) {
        impossible("set_wc_option_mod_status: status out of range %d.", status);
        return;
    }
    set_status_by_mask(port_options, mask, status);
}

void set_wc2_option_mod_status(std::uint32_t mask, int status)
{
    if (!valid_status(status)) {
        impossible("set_wc2_option_mod_status: status out of range %d.", status);
        return;
    }
    // The mask must be made of caps2 bits; the same number used with set_wc_option_mod_status
    // would select other options.
    set_status_by_mask(port_options2, mask, status);
}

void set_duplicate_tracking(bool on)
{
    // Switching off may be repeated, because free accepts null and both pointers are cleared
    // afterwards. The pointers must be null or own an array when this runs, which also holds for
    // the first call, made by option_defaults.
    if (!on) {
        std::free(iflags.opt_booldup);
        std::free(iflags.opt_compdup);
        iflags.opt_booldup = nullptr;
        iflags.opt_compdup = nullptr;
        return;
    }
    // Switching on twice without an off between is reported, but the call still goes through: the
    // old array is released, its contents are lost and a new one takes its place.
    if (iflags.opt_booldup) {
        impossible("iflags.opt_booldup already on (memory leak)");
        std::free(iflags.opt_booldup);
    }
    if (iflags.opt_compdup) {
        impossible("iflags.opt_compdup already on (memory leak)");
        std::free(iflags.opt_compdup);
    }
    // One slot for each table row, the closing null row included, so an index into an option table
    // is also valid in its array.
    const std::size_t bools = boolean_option_count + 1, compounds = compound_option_count + 1;
    iflags.opt_booldup = static_cast<int*>(alloc_or_panic(bools * sizeof(int)));
    iflags.opt_compdup = static_cast<int*>(alloc_or_panic(compounds * sizeof(int)));
    // The slots are cleared explicitly, so tracking starts from zero each time it is switched on.
    std::memset(iflags.opt_booldup, 0, bools * sizeof(int));
    std::memset(iflags.opt_compdup, 0, compounds * sizeof(int));
}
