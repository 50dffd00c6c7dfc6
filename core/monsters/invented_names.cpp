// Invented words for monsters. What only changes what the hero is shown is
// drawn from the display stream, so that looking at the map never moves the
// game's own random numbers; the liquids and colour words that messages of
// real events use come from the core stream.
#include "core/monsters/invented_names.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/options/file_names.h"
#include "core/options/option_startup.h"
#include "core/religion/religion.h"
#include "jp/kanji.h"

namespace {

constexpr const char* hallucinatory_colors[] = {
    "紫外色の", "赤外色の", "青色がかったオレンジ色の", "赤みがかった緑色の", "暗い白色の", "明るい黒の",
    "水色がかったピンク色の", "塩辛い", "甘い", "すっぱい", "苦い", "しま模様の", "らせん状の", "波状の",
    "格子模様状の", "チェック状の", "放射状の", "ペーズリー模様の", "しみ状の", "青色の斑点状の", "点状の",
    "四角形状の", "丸状の", "三角状の", "カベルネ色の", "サングリア色の", "鮮やかな赤紫色の", "藤色の",
    "レモンライム色の", "苺バナナ色の", "ペパーミント色の", "ロマンチックな色の", "白熱色の", "オクタリン色の",
};

constexpr const char* hallucinatory_liquids[] = {
    "ヨーグルト", "ウーブレック", "血糊", "蒸留水", "精製水", "インスタントコーヒー", "紅茶", "ハーブ液",
    "液体の虹", "クリーミーフォーム", "ホットワイン", "ブイヨン", "果汁", "グロッグ", "フラバー", "ケチャップ",
    "低速光", "油", "ビネグレットソース", "液体水晶", "蜂蜜", "カラメルソース", "インク", "房水", "代用乳",
    "フルーツジュース", "流れる溶岩", "胃酸", "ミネラルウォーター", "咳止めシロップ", "水銀", "ジエチルエーテル",
    "グレイグー", "ピンクスライム",
};

// By display colour; 8, no colour, is told as "無色の".
constexpr const char* color_words[] = {
    "黒い", "赤い", "緑色の", "茶色の", "青い", "マゼンタ色の", "シアン色の", "灰色の", "透明な", "橙色の",
    "明るい緑色の", "黄色の", "明るい青色の", "明るいマゼンタ色の", "明るいシアン色の", "白い",
};
constexpr int no_color = 8;

// Invented person names, none of any real person.
constexpr const char* ghost_names[] = {
    "アキラ", "ミサキ", "トオル", "ハルカ", "ケンジ", "ユウナ", "ソウタ", "リオ", "ダイチ", "ミナ", "コウヘイ",
    "サヤ", "タクミ", "ノドカ", "レン", "ヒカリ", "シュン", "アヤネ", "ゴロウ", "マリカ", "イサム", "チサト",
    "ワタル", "ナギサ", "ヨシオ", "カエデ", "テツヤ", "スズネ", "ヒロム", "ツバキ", "マサル", "エミ", "ジュンペイ",
};
constexpr const char* tribute_names[] = {"カズマ", "ユキノ", "タイガ"};

constexpr const char* orc_hard_syllables[] = {"gor", "gris", "un",   "bane", "ruk", "oth",
                                              "ul",  "z",    "thos", "akh",  "hai"};
constexpr const char* orc_soft_syllables[] = {"a", "ai", "og", "u"};

// Draws 0 to 325 index species_table directly, and 326 to 425 ask for an invented name. The two
// constants must stay in step: the first may not exceed the table's length, and the gap between
// them sets how often invented names turn up.
constexpr int first_invented_draw = 326;
constexpr int random_name_draws = 426;

// The table's length comes from its type, so adding or removing a word adjusts the range of the
// draw by itself. The caller's choice of draw function decides which random stream pays for the
// pick.
template <std::size_t N>
const char* pick(const char* const (&table)[N], int (*draw)(int))
{
    return table[draw(static_cast<int>(N))];
}

void capitalize_copy(char* out, std::size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text);
    capitalize_first(out);
}

} // namespace

const char* color_or_halluc(const char* word)
{
    return !hero_is_hallucinating() && word ? word : pick(hallucinatory_colors, rn2_display);
}

const char* color_word(int color)
{
    return color >= 0 && color < static_cast<int>(std::size(color_words)) ? color_words[color] : "";
}

const char* liquid_or_halluc(const char* word)
{
    return !hero_is_hallucinating() && word ? word : pick(hallucinatory_liquids, rn2);
}

const char* random_color_word()
{
    // Drawn before the hallucination test, so the core stream moves by one draw whether or not the
    // hero hallucinates. The replacement word then comes from the display stream.
    const int color = rn2(static_cast<int>(std::size(color_words)));
    if (hero_is_hallucinating())
        return color_or_halluc(nullptr);
    return color == no_color ? "無色の" : color_words[color];
}

const char* random_mon_name(char* code)
{
    // The next call overwrites this buffer, so a caller that needs two names at once must copy the
    // first.
    static char name[mon_name_buffer_size];
    if (code)
        *code = '\0';
    // A proper name or a species that is never generated at random is thrown back and drawn again.
    // Invented names therefore come up more often than 100 times in 426.
    for (;;) {
        const int draw = rn2_display(random_name_draws);
        if (draw >= first_invented_draw)
            return bogus_mon_name(name, code);
        const species& sp = species_table[draw];
        if (!(sp.sp_flags2 & m2_proper_name) && !(sp.sp_gen & gen_never_random)) {
            std::snprintf(name, sizeof name, "%s", sp.sp_name);
            return name;
        }
    }
}

const char* bogus_mon_name(char* buffer, char* code)
{
    if (code)
        *code = '\0';
    random_file_line("bogusmon", buffer, rn2_display);
    static constexpr char markers[] = "-_+|=";
    // strchr also matches the terminating zero, so an empty line has to be ruled out first.
    if (buffer[0] != '\0' && std::strchr(markers, buffer[0])) {
        if (code)
            *code = buffer[0];
        // The length is taken before the shift and so covers the terminator: for "-abc" it is 4,
        // which moves "abc" and its zero.
        std::memmove(buffer, buffer + 1, std::strlen(buffer));
    }
    // Tested after the marker is removed, so a line holding a marker alone also becomes "bogon",
    // with code still set.
    if (buffer[0] == '\0')
        std::strcpy(buffer, "bogon");
    return buffer;
}

const char* random_ghost_name()
{
    return rn2(7) ? pick(ghost_names, rn2) : player_name;
}

const char* rogue_tribute_name()
{
    static char name[mon_name_buffer_size];
    const char* options = getenv_bounded("ROGUEOPTS");
    const char* given = options ? sjis_find(options, "name=") : nullptr;
    if (given) {
        given += 5;
        std::size_t n = 0;
        // Advances by whole characters, so a two-byte one is never cut in half, and stops early
        // enough to leave room for the terminator.
        while (given[n] && given[n] != ',' && n + sjis_char_length(given + n) < sizeof name)
            n += sjis_char_length(given + n);
        std::memcpy(name, given, n);
        name[n] = '\0';
        return name;
    }
    // One draw in three takes the first name and the second draw splits the rest evenly, so each
    // name has a chance of one third.
    if (!rn2(3))
        return tribute_names[0];
    return tribute_names[1 + rn2(2)];
}

char* random_orc_name(char* buffer)
{
    const int syllables = rn2(2) + 3;
    // Only the first syllable's kind is random; after that hard and soft alternate. The longest
    // result is four syllables with three hyphens, 4+2+4+2+3 = 15 bytes.
    bool hard = rn2(2) != 0;
    buffer[0] = '\0';
    for (int i = 0; i < syllables; ++i) {
        if (i > 0 && !rn2(30))
            std::strcat(buffer, "-");
        std::strcat(buffer, hard ? pick(orc_hard_syllables, rn2) : pick(orc_soft_syllables, rn2));
        hard = !hard;
    }
    return buffer;
}

void orc_clan_name(monst* m, const char* place, const char* suffix)
{
    char orc[mon_name_buffer_size];
    capitalize_first(random_orc_name(orc));
    const std::size_t length = std::strlen(orc);
    std::string name = orc;
    if (place) {
        // The 4 is the length of " of ". Giving up here, as in the other early returns, still
        // leaves the name's core draws spent.
        if (length + std::strlen(place) + 4 >= mon_name_buffer_size)
            return;
        char where[mon_name_buffer_size];
        capitalize_copy(where, sizeof where, place);
        name += std::string(" of ") + where;
    } else if (suffix) {
        if (length + std::strlen(suffix) >= mon_name_buffer_size)
            return;
        // Joined without a space, so the suffix must bring its own separator.
        name += suffix;
    } else {
        return;
    }
    set_mon_given_name(m, name.c_str());
}
