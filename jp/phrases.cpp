// Japanese phrase building: counter words, inventory-question verbs, wearing
// verbs, verb conjugation by the verb's ending and adverbs. Verbs are found by
// the dictionary form of their last word, so a compound such as "投げつける"
// conjugates like "つける".
#include "jp/phrases.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/hero/hero_actions.h"
#include "core/objects/objects.h"
#include "jp/kanji.h"

namespace {

constexpr std::size_t phrase_size = 256;

// Appends text to a buffer holding a phrase, never cutting a two-byte
// character in half.
void append_text(char* buf, const char* text)
{
    std::size_t used = std::strlen(buf);
    const std::size_t n = sjis_cut_length(text, phrase_size - 1 - used);
    std::memmove(buf + used, text, n);
    buf[used + n] = '\0';
}

// text may be buf itself: a result handed back to the operation that made it.
void set_text(char* buf, const char* text)
{
    if (text == buf)
        return;
    buf[0] = '\0';
    append_text(buf, text);
}

// The text ends with suffix, and the suffix starts on a character boundary.
bool ends_with_word(const char* text, const char* suffix)
{
    std::size_t n = std::strlen(text);
    std::size_t m = std::strlen(suffix);
    if (m > n || std::strcmp(text + n - m, suffix) != 0)
        return false;
    return !splits_sjis_pair(text, static_cast<int>(n - m));
}

bool starts_with(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// --- Inventory-question verbs ---

constexpr verb_row verb_rows[] = {
    {"adjust", "どれ", "を", "調整する"},
    {"call", "どれ", "を", "呼ぶ"},
    {"charge", "どれ", "を", "充填する"},
    {"dip into", "どれ", "に", "浸す"},
    {"dip", "どれ", "を", "浸す"},
    {"drink", "どれ", "を", "飲む"},
    {"drop", "どれ", "を", "置く"},
    {"eat", "どれ", "を", "食べる"},
    {"grease", "どれ", "に", "塗る"},
    {"identify", "どれ", "を", "識別する"},
    {"invoke", "ど", "の", "魔力を使う"},
    {"name", "どれ", "を", "名づける"},
    {"put on", "どれ", "を", "身につける"},
    {"read", "どれ", "を", "読む"},
    {"ready", "どれ", "を", "装填する"},
    {"remove", "どれ", "を", "はずす"},
    {"rub", "どれ", "を", "こする"},
    {"rub on the stone", "どれ", "を", "石でこする"},
    {"sacrifice", "どれ", "を", "捧げる"},
    {"take off", "ど", "の", "装備を解く"},
    {"throw", "どれ", "を", "投げる"},
    {"tin", "どれ", "を", "缶詰めにする"},
    {"untrap with", "どれ", "を", "使って解除する"},
    {"use or apply", "どれ", "を", "使う"},
    {"wear", "どれ", "を", "身につける"},
    {"write on", "どれ", "に", "書く"},
    {"write with", "どれ", "を", "使って書く"},
    {"zap", "どれ", "を", "振りかざす"},
};

// Body-part numbers of the hero's form used here.
constexpr int part_finger = 3;
constexpr int part_hand = 6;
constexpr int part_wield = 7;

// --- Conjugation ---

// The five-column kana table; row r, column k is entry 5r + k (k: a, i, u,
// e, o). The や and わ rows repeat い, え and い, う, え, お.
constexpr const char* kana[] = {
    "あ", "い", "う", "え", "お",
    "か", "き", "く", "け", "こ",
    "さ", "し", "す", "せ", "そ",
    "た", "ち", "つ", "て", "と",
    "な", "に", "ぬ", "ね", "の",
    "は", "ひ", "ふ", "へ", "ほ",
    "ま", "み", "む", "め", "も",
    "や", "い", "ゆ", "え", "よ",
    "ら", "り", "る", "れ", "ろ",
    "わ", "い", "う", "え", "お",
    "が", "ぎ", "ぐ", "げ", "ご",
    "ざ", "じ", "ず", "ぜ", "ぞ",
    "だ", "ぢ", "づ", "で", "ど",
    "ば", "び", "ぶ", "べ", "ぼ",
    "ぱ", "ぴ", "ぷ", "ぺ", "ぽ",
};
static_assert(std::size(kana) == 75);

enum kana_column { col_a = 0, col_i = 1, col_u = 2, col_e = 3, col_o = 4 };

enum verb_group {
    group_five_row = 0,   // 書く, 読む
    group_one_row = 1,    // 着る, 落ちる
    group_one_row_e = 2,  // 食べる
    group_suru = 3,       // する and its compounds
    group_kuru = 4,       // 来る
};

// How a five-row verb's last kana sounds before た and て.
enum sound_change {
    change_i_column = 0,  // 殺す → 殺し
    change_n = 1,         // 読む → 読ん, with だ and で
    change_small_tsu = 2, // 打つ → 打っ
    change_i = 3,         // 書く → 書い; voiced for the が row (脱いだ)
};

// One known verb ending; row is the a-column entry of the row of its last kana.
struct verb_ending {
    const char* text;
    int row;
    int group;
    int change;
};

constexpr verb_ending verb_endings[] = {
    {"あける", 5, 2, 0},
    {"開ける", 5, 2, 0},
    {"いれる", 40, 2, 0},
    {"入れる", 40, 2, 0},
    {"浮く", 5, 0, 3},
    {"打つ", 15, 0, 2},
    {"置く", 5, 0, 3},
    {"納める", 30, 2, 0},
    {"落ちる", 15, 1, 0},
    {"落す", 10, 0, 0},
    {"おののく", 5, 0, 3},
    {"輝く", 5, 0, 3},
    {"書く", 5, 0, 3},
    {"かける", 5, 1, 0},
    {"かぶる", 40, 0, 2},
    {"構える", 0, 2, 0},
    {"噛みつく", 5, 0, 3},
    {"刻む", 30, 0, 1},
    {"着る", 5, 1, 0},
    {"来る", 5, 4, 0},
    {"砕く", 5, 0, 3},
    {"加える", 0, 2, 0},
    {"こする", 40, 0, 2},
    {"こます", 10, 0, 0},
    {"込む", 30, 0, 1},
    {"殺す", 10, 0, 0},
    {"壊す", 10, 0, 0},
    {"捧げる", 5, 2, 0},
    {"錆びる", 65, 1, 0},
    {"死ぬ", 20, 0, 1},
    {"滑る", 40, 0, 2},
    {"する", 10, 3, 0},
    {"たじろぐ", 50, 0, 3},
    {"出す", 10, 0, 0},
    {"食べる", 25, 2, 0},
    {"使う", 45, 0, 2},
    {"つける", 5, 2, 0},
    {"つまずく", 5, 0, 3},
    {"出る", 20, 2, 0},
    {"解く", 5, 0, 3},
    {"溶ける", 5, 2, 0},
    {"とばす", 10, 0, 0},
    {"飛ぶ", 65, 0, 1},
    {"取る", 40, 0, 2},
    {"投げる", 50, 2, 0},
    {"名づける", 5, 2, 0},
    {"握る", 40, 0, 2},
    {"脱ぐ", 50, 0, 3},
    {"濡らす", 10, 0, 0},
    {"塗る", 40, 0, 2},
    {"飲む", 30, 0, 1},
    {"はいずる", 40, 0, 2},
    {"履く", 5, 0, 3},
    {"はさむ", 30, 0, 1},
    {"はずす", 10, 0, 0},
    {"外す", 10, 0, 0},
    {"はめる", 30, 1, 0},
    {"光る", 40, 0, 2},
    {"浸す", 10, 0, 0},
    {"ひっかける", 5, 2, 0},
    {"拾う", 45, 0, 2},
    {"踏む", 30, 0, 1},
    {"振りかざす", 10, 0, 0},
    {"震える", 0, 2, 0},
    {"掘る", 40, 0, 2},
    {"巻く", 5, 0, 3},
    {"またたく", 5, 0, 3},
    {"守る", 40, 0, 2},
    {"回す", 10, 0, 0},
    {"身につける", 5, 2, 0},
    {"持つ", 15, 0, 2},
    {"焼く", 5, 0, 3},
    {"呼ぶ", 65, 0, 1},
    {"読む", 30, 0, 1},
    {"よろめく", 5, 0, 3},
};
static_assert(std::size(verb_endings) == 75);

// The whole verb first; else the first ending in table order that is
// shorter than the verb and ends it.
const verb_ending* find_verb_ending(const char* verb)
{
    for (const verb_ending& e : verb_endings)
        if (std::strcmp(e.text, verb) == 0)
            return &e;
    std::size_t n = std::strlen(verb);
    for (const verb_ending& e : verb_endings)
        if (std::strlen(e.text) < n && ends_with_word(verb, e.text))
            return &e;
    return nullptr;
}

// Every ending and stem kana is a two-byte character.
constexpr std::size_t kana_bytes = 2;

// Drops the verb's last kana from the buffer.
void drop_last_kana(char* buf)
{
    std::size_t n = std::strlen(buf);
    buf[n >= kana_bytes ? n - kana_bytes : 0] = '\0';
}

// た and て voiced, for 読んだ and 脱いで.
void append_voiced(char* buf, const char* ending)
{
    if (starts_with(ending, "た")) {
        append_text(buf, "だ");
        append_text(buf, ending + kana_bytes);
    } else if (starts_with(ending, "て")) {
        append_text(buf, "で");
        append_text(buf, ending + kana_bytes);
    } else {
        append_text(buf, ending);
    }
}

void conjugate_five_row(char* buf, const verb_ending& e, const char* ending)
{
    if (starts_with(ending, "な")) {
        drop_last_kana(buf);
        append_text(buf, kana[e.row + col_a]);
        append_text(buf, ending);
    } else if (starts_with(ending, "た") || starts_with(ending, "て")) {
        drop_last_kana(buf);
        bool voiced = false;
        switch (e.change) {
        case change_i_column: append_text(buf, kana[e.row + col_i]); break;
        case change_n: append_text(buf, "ん"); voiced = true; break;
        case change_small_tsu: append_text(buf, "っ"); break;
        case change_i: append_text(buf, "い"); voiced = e.row > 49; break;
        default: break;
        }
        if (voiced)
            append_voiced(buf, ending);
        else
            append_text(buf, ending);
    } else if (starts_with(ending, "ば")) {
        drop_last_kana(buf);
        append_text(buf, kana[e.row + col_e]);
        append_text(buf, ending);
    } else if (starts_with(ending, "れ")) {
        drop_last_kana(buf);
        append_text(buf, kana[e.row + col_e]);
        append_text(buf, ending + kana_bytes);
    } else if (starts_with(ending, "ま")) {
        drop_last_kana(buf);
        append_text(buf, kana[e.row + col_i]);
        append_text(buf, ending);
    } else if (starts_with(ending, "よ")) {
        drop_last_kana(buf);
        append_text(buf, kana[e.row + col_o]);
        append_text(buf, ending + kana_bytes);
    }
    // Any other ending leaves the verb as it is.
}

void conjugate_suru(char* buf, const char* ending)
{
    if (starts_with(ending, "な") || starts_with(ending, "ま") || starts_with(ending, "た")
        || starts_with(ending, "て") || starts_with(ending, "よ")) {
        drop_last_kana(buf);
        drop_last_kana(buf);
        append_text(buf, "し");
        append_text(buf, ending);
    } else if (starts_with(ending, "ば") || starts_with(ending, "れば")) {
        drop_last_kana(buf);
        drop_last_kana(buf);
        append_text(buf, "すれば");
    }
}

void conjugate_ichidan(char* buf, const verb_ending& e, const char* ending)
{
    drop_last_kana(buf);
    if (starts_with(ending, "ば")) {
        append_text(buf, "れ");
    } else if (e.group == group_one_row_e && starts_with(ending, "れ")) {
        append_text(buf, "ら");
    }
    append_text(buf, ending);
}

// Puts the verb without its final "する" into stem; false when it does not
// end so.
bool suru_stem(const char* verb, char* stem)
{
    if (!ends_with_word(verb, "する"))
        return false;
    set_text(stem, verb);
    drop_last_kana(stem);
    drop_last_kana(stem);
    return true;
}

} // namespace

const char* object_counter_word(const obj* o)
{
    const bool few = o->quan <= 9;
    switch (o->oclass) {
    case CLASS_WEAPON:
        return o->otyp == KIND_SHURIKEN ? "枚" : "本";
    case CLASS_WAND:
        return "本";
    case CLASS_SCROLL:
    case CLASS_COIN:
        return "枚";
    case CLASS_ARMOR:
        return "着";
    case CLASS_RING:
    case CLASS_AMULET:
    case CLASS_FOOD:
    case CLASS_POTION:
        return few ? "つ" : "";
    case CLASS_SPELLBOOK:
        return "冊";
    case CLASS_GEM:
    case CLASS_ROCK:
    case CLASS_BALL:
        return "個";
    default:
        break;
    }
    switch (o->otyp) {
    case KIND_SKELETON_KEY:
    case KIND_TALLOW_CANDLE:
    case KIND_WAX_CANDLE:
    case KIND_LEASH:
    case KIND_STETHOSCOPE:
    case KIND_MAGIC_MARKER:
    case KIND_PICK_AXE:
    case KIND_UNICORN_HORN:
        return "本";
    case KIND_CREDIT_CARD:
    case KIND_BLINDFOLD:
    case KIND_TOWEL:
        return "枚";
    case KIND_CRYSTAL_BALL:
        return "個";
    default:
        return few ? "つ" : "";
    }
}

const verb_row* verb_translation(const char* action)
{
    static verb_row wield_row;
    static verb_row unknown_row;
    static char unknown_verb[phrase_size];

    if (std::strcmp(action, "wield") == 0) {
        wield_row = {"wield", "どれ", "を", hero_body_part(part_wield)};
        return &wield_row;
    }
    for (const verb_row& row : verb_rows)
        if (std::strcmp(row.action, action) == 0)
            return &row;
    set_text(unknown_verb, action);
    unknown_row = {unknown_verb, "どれ", "を", unknown_verb};
    return &unknown_row;
}

const char* take_off_verb(const obj* o, const char** particle)
{
    static char buf[phrase_size];
    *particle = "を";
    switch (o->oclass) {
    case CLASS_RING:
        std::snprintf(buf, sizeof buf, "%sからはずす", hero_body_part(part_finger));
        return buf;
    case CLASS_AMULET:
        return "はずす";
    case CLASS_WEAPON:
        *particle = "の";
        return "装備を解く";
    case CLASS_ARMOR:
        switch (object_kinds[o->otyp].skill) {
        case ARM_HELM: return "取る";
        case ARM_GLOVES: return "はずす";
        case ARM_SHIELD: *particle = "の"; return "装備を解く";
        case ARM_SUIT: return "脱ぐ";
        default: return "はずす";
        }
    default:
        return "はずす";
    }
}

const char* put_on_verb(const obj* o, const char** particle)
{
    static char buf[phrase_size];
    *particle = "を";
    switch (o->oclass) {
    case CLASS_RING:
        std::snprintf(buf, sizeof buf, "%sにはめる", hero_body_part(part_finger));
        return buf;
    case CLASS_AMULET:
        return "身につける";
    case CLASS_WEAPON:
        std::snprintf(buf, sizeof buf, "%sにする", hero_body_part(part_hand));
        return buf;
    case CLASS_ARMOR:
        switch (object_kinds[o->otyp].skill) {
        case ARM_GLOVES: return "身につける";
        case ARM_SHIELD: *particle = "で"; return "身を守る";
        case ARM_HELM: return "かぶる";
        case ARM_BOOTS: return "履く";
        case ARM_SUIT: return "着る";
        default: return "身につける";
        }
    default:
        return "身につける";
    }
}

namespace {

// Conjugates into buf (phrase_size bytes), so that every public operation
// keeps its result in a buffer of its own: one message may hold the past
// form of one verb and the polite form of another.
const char* conjugate_into(char* buf, const char* verb, const char* ending)
{
    set_text(buf, verb);
    const verb_ending* e = find_verb_ending(verb);
    if (!e)
        return buf;
    if (starts_with(ending, "と")) {
        append_text(buf, ending);
        return buf;
    }
    switch (e->group) {
    case group_five_row:
        conjugate_five_row(buf, *e, ending);
        break;
    case group_suru:
        conjugate_suru(buf, ending);
        break;
    case group_one_row:
    case group_one_row_e:
    case group_kuru:
        conjugate_ichidan(buf, *e, ending);
        break;
    default:
        break;
    }
    return buf;
}

} // namespace

const char* conjugate_verb(const char* verb, const char* ending)
{
    static char buf[phrase_size];
    return conjugate_into(buf, verb, ending);
}

const char* verb_past(const char* verb)
{
    static char buf[phrase_size];
    return conjugate_into(buf, verb, "た");
}

const char* verb_polite(const char* verb)
{
    static char buf[phrase_size];
    return conjugate_into(buf, verb, "ます");
}

const char* verb_potential(const char* verb)
{
    static char buf[phrase_size];
    if (suru_stem(verb, buf))
        append_text(buf, "できる");
    else
        conjugate_into(buf, verb, "れる");
    return buf;
}

const char* verb_potential_negative(const char* verb)
{
    static char buf[phrase_size];
    if (suru_stem(verb, buf))
        append_text(buf, "できない");
    else
        conjugate_into(buf, verb, "れない");
    return buf;
}

const char* adjective_to_adverb(const char* word)
{
    static char buf[phrase_size];
    set_text(buf, word);
    if (ends_with_word(buf, "い")) {
        drop_last_kana(buf);
        append_text(buf, "く");
    } else if (ends_with_word(buf, "だ") || ends_with_word(buf, "な") || ends_with_word(buf, "の")) {
        drop_last_kana(buf);
        append_text(buf, "に");
    }
    return buf;
}
