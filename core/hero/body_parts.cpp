// Body-part words. The first rule that fits the monster's species picks one
// of eleven bodies; a few species have a word of their own for one part.
#include "core/hero/body_parts.h"

#include "core/hero/hero_actions.h"
#include "core/monsters/monst.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"

namespace {

// Picks the word for one part of a monster's or the hero's body. mon_body_part first rejects bad
// part numbers and handles a record without a species, then runs an ordered chain of tests on
// species number, class and flags; the first that fits returns a fixed word or a cell of
// body_words through word(). The order of the tests is therefore part of the result. These values
// are the row numbers of that table, so a new body needs an entry here and a row at the same
// place.
enum body_kind : int {
    BODY_HUMANOID, BODY_JELLY, BODY_ANIMAL, BODY_BIRD, BODY_HORSE, BODY_SPHERE, BODY_FUNGUS,
    BODY_VORTEX, BODY_SNAKE, BODY_WORM, BODY_FISH,
};

// Columns follow body_part, so body_words[BODY_BIRD][BP_ARM] is "翼". BP_HANDED and BP_LIGHT_HEADED
// hold phrases, not nouns. A row short of a word still compiles and ends in a null pointer, so
// count 19 words when editing one.
constexpr const char* body_words[11][body_part_count] = {
    {"腕", "目", "顔", "指", "指先", "足", "手", "手にする", "頭", "足", "めまいがした", "首", "背骨",
     "爪先", "髪", "血", "肺", "鼻", "胃"},
    {"擬似触手", "黒い斑点", "前面", "擬似触手の先", "擬似触手", "擬似触手の幹", "触手", "握る",
     "脳の領域", "下方の擬似触手", "ねばねばしてきた", "中間領域", "表面", "擬似触手", "波紋",
     "体液", "表面", "感覚器", "胃"},
    {"前足", "目", "顔", "前爪", "爪先", "後爪", "前爪", "ひっかける", "頭", "後足", "めまいがした",
     "首", "背骨", "後爪先", "毛皮", "血", "肺", "鼻", "胃"},
    {"翼", "目", "顔", "翼", "翼の先", "足", "翼", "翼にとる", "頭", "足", "めまいがした", "首",
     "背骨", "爪先", "羽毛", "血", "肺", "くちばし", "胃"},
    {"前足", "目", "顔", "前蹄", "蹄", "後蹄", "前爪", "蹄にはさむ", "頭", "後足", "めまいがした",
     "首", "背骨", "後爪先", "たてがみ", "血", "肺", "鼻", "胃"},
    {"突起", "視覚神経", "体", "触手", "触手の先", "下の突起", "触手", "触手に持つ", "体",
     "下の触手", "回転した", "中心線", "体", "下の触手の先", "繊毛", "生命力", "網膜", "嗅覚中枢",
     "内部"},
    {"菌糸体", "視覚領域", "前", "菌糸", "菌糸", "根", "触手", "触手にからみつける", "傘", "根茎",
     "混乱する", "軸", "根", "根茎の先", "芽胞", "体液", "えら", "えら", "内部"},
    {"領域", "目", "前", "小さい流れ", "小さい流れ", "下部の流れ", "渦巻", "渦に巻く", "渦の中心",
     "下部の流れ", "混乱した", "中心部", "流れ", "外周", "気流", "生命力", "中心", "前縁", "内部"},
    {"退化した足", "目", "顔", "大きな鱗", "大きな鱗の先", "後部分", "鱗の隙間", "鱗の隙間につける",
     "頭", "後部分", "めまいがした", "首", "体", "後部分の鎧", "鱗", "血", "肺", "舌", "胃"},
    {"前区", "感光性細胞", "環帯", "角", "角", "後区", "節", "節につける", "前区", "後部",
     "伸びすぎた", "環帯", "体", "後部の角", "角", "血", "皮膚", "口前葉", "胃"},
    {"ひれ", "目", "顔", "ひれの先", "ひれの先", "尾びれ", "胸ひれ", "ひれで持つ", "頭", "尾柄",
     "めまいがした", "えら", "背びれ", "尾びれ", "鱗", "血", "えら", "鼻", "胃"},
};

// The parts a hand can do: arm, finger, fingertip, hand and "handed".
bool hand_part(int part)
{
    return part == BP_ARM || part == BP_FINGER || part == BP_FINGERTIP || part == BP_HAND
           || part == BP_HANDED;
}

// Indexes without a check; mon_body_part has tested the part number before it gets here.
const char* word(body_kind body, int part)
{
    return body_words[body][part];
}

}  // namespace

const char* mon_body_part(const monst* m, int part)
{
    if (part < 0 || part >= body_part_count)
        return "";
    // Before a game gives the hero his form his record has no species; his
    // own body is a man's.
    if (!m || !m->data)
        return word(BODY_HUMANOID, part);
    const species* sp = m->data;
    const int n = monsndx(sp);
    const int cls = sp->sp_class;
    const bool humanoid = (sp->sp_flags1 & m1_humanoid) != 0;
    // Words for a single part stand ahead of the row rules that would cover the same species: a
    // row rule returns for whatever part is asked, so an exception placed after it would never be
    // reached.
    if (n == PM_SHARK && part == BP_HAIR)
        return "頭";
    if ((n == PM_JELLYFISH || n == PM_KRAKEN)
        && (part == BP_ARM || part == BP_FINGER || part == BP_FOOT || part == BP_HAND
            || part == BP_TOE))
        return "触手";
    if (n == PM_FLOATING_EYE && part == BP_EYE)
        return "角膜";
    // Hands are settled before the classes: a humanoid of class S_centaur gets "腕" for its arm
    // here, but "後蹄" for its foot from the horse row below.
    if (humanoid && hand_part(part))
        return word(BODY_HUMANOID, part);
    if (n == PM_RAVEN)
        return word(BODY_BIRD, part);
    // A rothe's hair is left to the later rules, so it does not get the horse's "たてがみ".
    if (cls == S_centaur || cls == S_unicorn || (n == PM_ROTHE && part != BP_HAIR))
        return word(BODY_HORSE, part);
    if (cls == S_light && hand_part(part))
        return "光";
    if (n == PM_STALKER && part == BP_HEAD)
        return "頭";
    // The jellyfish is let through, or the jelly rule below that names it could not be reached.
    if (cls == S_eel && n != PM_JELLYFISH)
        return word(BODY_FISH, part);
    if (cls == S_worm)
        return word(BODY_WORM, part);
    // Only a dragon's hair comes from this row, as "鱗"; its other parts go on down the chain.
    if ((sp->sp_flags1 & m1_slithy) || (cls == S_dragon && part == BP_HAIR))
        return word(BODY_SNAKE, part);
    if (cls == S_eye)
        return word(BODY_SPHERE, part);
    if (cls == S_jelly || cls == S_pudding || cls == S_blob || n == PM_JELLYFISH)
        return word(BODY_JELLY, part);
    if (cls == S_vortex || cls == S_elemental)
        return word(BODY_VORTEX, part);
    if (cls == S_fungus)
        return word(BODY_FUNGUS, part);
    if (!humanoid)
        return word(BODY_ANIMAL, part);
    return word(BODY_HUMANOID, part);
}

// The words follow the species in hero_monst, so they change when that record's species does.
const char* hero_body_part(int part)
{
    return mon_body_part(&hero_monst, part);
}
