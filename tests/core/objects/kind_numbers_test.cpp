// Every kind the code names by number is the row the kind table holds under
// that name: a wrong number here would send a rule to the wrong object.
#include <gtest/gtest.h>

#include <cstring>

#include "core/objects/kind_numbers.h"
#include "core/objects/object_kind_rows.h"
#include "core/objects/objects.h"

namespace {

// Pins the numeric KIND_ constants to the rows of the kind table by way of the object names.
// named_kinds pairs each constant with the name its row should hold, and row_named turns that name
// back into a row index by searching kind_rows, so the two numbers reach the comparison by
// separate routes. The second test leaves the names list aside and walks kind_rows between pairs
// of FIRST and LAST constants, checking class and name on the way. Nothing is written to the
// table, so the tests can run in either order.
struct named_kind {
    // Two constants may stand for one row: KIND_LARGE_BOX and KIND_FIRST_CONTAINER both carry 大箱,
    // so both must equal the same index. Moving the start of the container range therefore means
    // changing the name in its entry too.
    int number;
    // Compared byte for byte with the table's string, so spelling and character width count: the Ｔ
    // of Ｔシャツ is the full-width letter, and a plain T would find no row.
    const char* name;
};

// The kinds in the order their names stand in the headers.
constexpr named_kind named_kinds[] = {
    {KIND_STRANGE_OBJECT, "奇妙な物体"},
    {KIND_ARROW, "矢"},
    {KIND_ELVEN_ARROW, "エルフの矢"},
    {KIND_YA, "竹矢"},
    {KIND_CROSSBOW_BOLT, "クロスボゥボルト"},
    {KIND_DART, "投げ矢"},
    {KIND_BOOMERANG, "ブーメラン"},
    {KIND_TRIDENT, "トライデント"},
    {KIND_DAGGER, "短剣"},
    {KIND_WORM_TOOTH, "ワームの歯"},
    {KIND_CRYSKNIFE, "クリスナイフ"},
    {KIND_AXE, "斧"},
    {KIND_BATTLE_AXE, "戦斧"},
    {KIND_SHORT_SWORD, "小剣"},
    {KIND_BROADSWORD, "幅広の剣"},
    {KIND_LONG_SWORD, "長剣"},
    {KIND_ELVEN_BROADSWORD, "エルフの幅広の剣"},
    {KIND_TWO_HANDED_SWORD, "両手剣"},
    {KIND_KATANA, "刀"},
    {KIND_TSURUGI, "大刀"},
    {KIND_RUNESWORD, "ルーンの剣"},
    {KIND_PARTISAN, "パルチザン"},
    {KIND_RANSEUR, "ランサー"},
    {KIND_SPETUM, "スペタム"},
    {KIND_HALBERD, "ハルバード"},
    {KIND_BARDICHE, "バーディック"},
    {KIND_VOULGE, "ヴォウジェ"},
    {KIND_DWARVISH_MATTOCK, "ドワーフのつるはし"},
    {KIND_GUISARME, "ギザルム"},
    {KIND_BILL_GUISARME, "ビル・ギザルム"},
    {KIND_LUCERN_HAMMER, "ルッツェルンハンマー"},
    {KIND_MACE, "メイス"},
    {KIND_CLUB, "こん棒"},
    {KIND_MORNING_STAR, "モーニングスター"},
    {KIND_WAR_HAMMER, "ウォーハンマー"},
    {KIND_RUBBER_HOSE, "ゴムホース"},
    {KIND_QUARTERSTAFF, "六尺棒"},
    {KIND_AKLYS, "アキリス"},
    {KIND_FLAIL, "フレイル"},
    {KIND_ELVEN_BOW, "エルフの弓"},
    {KIND_YUMI, "和弓"},
    {KIND_SLING, "スリング"},
    {KIND_ELVEN_LEATHER_HELM, "エルフの革帽子"},
    {KIND_DWARVISH_IRON_HELM, "ドワーフの鉄兜"},
    {KIND_FEDORA, "フィドーラ"},
    {KIND_CORNUTHAUM, "とんがり帽子"},
    {KIND_DUNCE_CAP, "低能帽"},
    {KIND_HELM_OF_OPPOSITE_ALIGNMENT, "逆属性の兜"},
    {KIND_FIRST_DRAGON_SCALE_MAIL, "灰色ドラゴンの鱗鎧"},
    {KIND_LAST_DRAGON_SCALE_MAIL, "黄色ドラゴンの鱗鎧"},
    {KIND_FIRST_DRAGON_SCALES, "灰色ドラゴンの鱗"},
    {KIND_LAST_DRAGON_SCALES, "黄色ドラゴンの鱗"},
    {KIND_SPLINT_MAIL, "鉄片の鎧"},
    {KIND_LEATHER_ARMOR, "革鎧"},
    {KIND_LEATHER_JACKET, "革の服"},
    {KIND_TSHIRT, "Ｔシャツ"},
    {KIND_MUMMY_WRAPPING, "ミイラの包帯"},
    {KIND_OILSKIN_CLOAK, "防水クローク"},
    {KIND_ROBE, "ローブ"},
    {KIND_ALCHEMY_SMOCK, "錬金術の仕事着"},
    {KIND_ELVEN_SHIELD, "エルフの盾"},
    {KIND_ORCISH_SHIELD, "オークの盾"},
    {KIND_SHIELD_OF_REFLECTION, "反射の盾"},
    {KIND_FUMBLE_GLOVES, "お手玉の小手"},
    {KIND_POWER_GAUNTLETS, "力の小手"},
    {KIND_LOW_BOOTS, "かかとの低い靴"},
    {KIND_IRON_SHOES, "鉄の靴"},
    {KIND_FUMBLE_BOOTS, "つまずきの靴"},
    {KIND_LEVITATION_BOOTS, "浮遊の靴"},
    {KIND_RING_OF_PROTECTION, "守りの指輪"},
    {KIND_RING_LEVITATION, "浮遊の指輪"},
    {KIND_RING_HUNGER, "飢餓の指輪"},
    {KIND_RING_AGGRAVATE, "反感の指輪"},
    {KIND_RING_POISON_RESISTANCE, "耐毒の指輪"},
    {KIND_RING_TELEPORT, "瞬間移動の指輪"},
    {KIND_RING_POLYMORPH, "変化の指輪"},
    {KIND_RING_POLYMORPH_CONTROL, "変化制御の指輪"},
    {KIND_AMULET_ESP, "遠視の魔除け"},
    {KIND_AMULET_OF_LIFE_SAVING, "命の魔除け"},
    {KIND_AMULET_STRANGLE, "絞殺の魔除け"},
    {KIND_AMULET_RESTFUL, "安眠の魔除け"},
    {KIND_AMULET_CHANGE, "性転換の魔除け"},
    {KIND_AMULET_OF_BREATHING, "呼吸の魔除け"},
    {KIND_FAKE_AMULET, "偽物のイェンダーの魔除け"},
    {KIND_LARGE_BOX, "大箱"},
    {KIND_CHEST, "宝箱"},
    {KIND_ICE_BOX, "アイスボックス"},
    {KIND_SACK, "袋"},
    {KIND_OILSKIN_SACK, "防水袋"},
    {KIND_BAG_OF_HOLDING, "軽量化の鞄"},
    {KIND_BAG_OF_TRICKS, "トリックの鞄"},
    {KIND_FIRST_CONTAINER, "大箱"},
    {KIND_LAST_CONTAINER, "トリックの鞄"},
    {KIND_LOCK_PICK, "鍵開け器具"},
    {KIND_EXPENSIVE_CAMERA, "高価なカメラ"},
    {KIND_MIRROR, "鏡"},
    {KIND_LENSES, "レンズ"},
    {KIND_SADDLE, "鞍"},
    {KIND_TINNING_KIT, "缶詰作成道具"},
    {KIND_TIN_OPENER, "缶切り"},
    {KIND_GREASE, "脂の缶"},
    {KIND_FIGURINE, "人形"},
    {KIND_WOODEN_FLUTE, "木のフルート"},
    {KIND_MAGIC_FLUTE, "魔法のフルート"},
    {KIND_FROST_HORN, "吹雪のホルン"},
    {KIND_FIRE_HORN, "炎のホルン"},
    {KIND_HORN_OF_PLENTY, "恵みのホルン"},
    {KIND_MAGIC_HARP, "魔法の竪琴"},
    {KIND_BELL, "ベル"},
    {KIND_BUGLE, "ラッパ"},
    {KIND_DRUM_OF_EARTHQUAKE, "地震の太鼓"},
    {KIND_GRAPPLING_HOOK, "ひっかけ棒"},
    {KIND_EGG, "卵"},
    {KIND_MEAT_RING, "肉の指輪"},
    {KIND_FIRST_GLOB, "灰色ウーズの塊"},
    {KIND_LAST_GLOB, "黒プリンの塊"},
    {KIND_KELP, "ワカメ"},
    {KIND_GARLIC, "にんにく"},
    {KIND_MELON, "メロン"},
    {KIND_SLIME_MOLD, "ねばねばカビ"},
    {KIND_CREAM_PIE, "クリームパイ"},
    {KIND_TIN, "缶"},
    {KIND_FIRST_POTION, "能力獲得の薬"},
    {KIND_POT_RESTORE_ABILITY, "能力回復の薬"},
    {KIND_POT_BLINDNESS, "盲目の薬"},
    {KIND_POT_HALLUCINATION, "幻覚の薬"},
    {KIND_POT_FULL_HEALING, "完全回復の薬"},
    {KIND_POT_POLYMORPH, "変化の薬"},
    {KIND_POT_SICKNESS, "病気の薬"},
    {KIND_POT_ACID, "酸の薬"},
    {KIND_SCARE_MONSTER, "怪物を怯えさせる巻物"},
    {KIND_ENCHANT_WEAPON, "武器に魔法をかける巻物"},
    {KIND_SCROLL_OF_TELEPORTATION, "瞬間移動の巻物"},
    {KIND_AMNESIA_SCROLL, "記憶喪失の巻物"},
    {KIND_FIRE_SCROLL, "炎の巻物"},
    {KIND_BLANK_SCROLL, "白紙の巻物"},
    {KIND_SPE_DIG, "穴掘りの魔法書"},
    {KIND_SPE_HEALING, "回復の魔法書"},
    {KIND_SPE_FORCE_BOLT, "衝撃の魔法書"},
    {KIND_SPE_EXTRA_HEALING, "超回復の魔法書"},
    {KIND_SPE_POLYMORPH, "変化の魔法書"},
    {KIND_SPE_BLANK, "白紙の魔法書"},
    {KIND_NOVEL, "小説"},
    {KIND_FIRST_WAND, "灯りの杖"},
    {KIND_WAND_WISHING, "願いの杖"},
    {KIND_WAND_POLYMORPH, "変化の杖"},
    {KIND_WAND_CANCELLATION, "無力化の杖"},
    {KIND_WAND_FIRE, "炎の杖"},
    {KIND_LAST_WAND, "雷の杖"},
    {KIND_FIRST_WORTHLESS_GLASS, "白いガラス"},
    {KIND_LUCKSTONE, "幸せの石"},
    {KIND_LOADSTONE, "重し"},
    {KIND_TOUCHSTONE, "試金石"},
    {KIND_FLINT, "火打ち石"},
    {KIND_ROCK, "石"},
    {KIND_HEAVY_IRON_BALL, "重い鉄球"},
    {KIND_IRON_CHAIN, "鉄の鎖"},
    {KIND_BLINDING_VENOM, "盲目の毒液"},
    {KIND_ACID_VENOM, "酸の毒液"},
    {KIND_DILITHIUM, "ディリジウムの結晶"},
    {KIND_DIAMOND, "ダイヤモンド"},
    {KIND_SAPPHIRE, "サファイア"},
    {KIND_EMERALD, "エメラルド"},
    {KIND_TURQUOISE, "トルコ石"},
    {KIND_AQUAMARINE, "アクアマリン"},
    {KIND_FLUORITE, "フルオライト"},
    {KIND_WATER, "水"},
    {KIND_WAND_NOTHING, "単なる杖"},
    {KIND_AMULET_OF_YENDOR, "イェンダーの魔除け"},
    {KIND_BOOK_OF_THE_DEAD, "死者の書"},
    {KIND_BELL_OF_OPENING, "開放のベル"},
    {KIND_SHURIKEN, "手裏剣"},
    {KIND_SKELETON_KEY, "万能鍵"},
    {KIND_CREDIT_CARD, "クレジットカード"},
    {KIND_TALLOW_CANDLE, "獣脂のろうそく"},
    {KIND_WAX_CANDLE, "蜜蝋のろうそく"},
    {KIND_CRYSTAL_BALL, "水晶玉"},
    {KIND_BLINDFOLD, "目隠し"},
    {KIND_TOWEL, "タオル"},
    {KIND_LEASH, "紐"},
    {KIND_STETHOSCOPE, "聴診器"},
    {KIND_MAGIC_MARKER, "魔法のマーカ"},
    {KIND_PICK_AXE, "つるはし"},
    {KIND_UNICORN_HORN, "ユニコーンの角"},
    {KIND_CORPSE, "死体"},
    {KIND_BOULDER, "岩"},
    {KIND_STATUE, "像"},
    {KIND_GOLD_PIECE, "金貨"},
    {KIND_BRASS_LANTERN, "真鍮のランタン"},
    {KIND_OIL_LAMP, "オイルランプ"},
    {KIND_MAGIC_LAMP, "魔法のランプ"},
    {KIND_CANDELABRUM, "祈りの燭台"},
    {KIND_POT_OIL, "油"},
};

// Searches from row 0 upward and returns the first match. Were two rows to share a name, the lower
// index would win, and a constant that means the higher one would fail its check.
int row_named(const char* name)
{
    // Some rows hold a description but no name, so the pointer is tested before strcmp, which must
    // not be given null.
    for (int k = 0; k < object_kind_count; ++k)
        if (kind_rows[k].name && std::strcmp(kind_rows[k].name, name) == 0)
            return k;
    // No row has index -1, so a name missing from the table shows up as -1 against the constant in
    // the failure text, which tells it apart from a constant that points at the wrong row.
    return -1;
}

// A constant is covered only once it has an entry in named_kinds, so a new one needs its line
// there.
TEST(KindNumbers, EachNamedKindIsTheRowOfItsName)
{
    // EXPECT_EQ does not stop the loop, so one run reports all the wrong numbers. That helps when
    // an inserted row has shifted every constant after it.
    for (const named_kind& k : named_kinds)
        EXPECT_EQ(row_named(k.name), k.number) << "kind " << k.number;
}

// A range the code walks holds named rows of one class only.
TEST(KindNumbers, RangesStayInsideTheirClass)
{
    // Both bounds belong to the range. The armour entry runs from the first dragon scale mail to
    // the last dragon scales, so the mails, the scales and whatever row lies between them must all
    // be armour.
    struct range {
        int first, last, kind_class;
    } const ranges[] = {
        {KIND_FIRST_CONTAINER, KIND_LAST_CONTAINER, CLASS_TOOL},
        {KIND_FIRST_GLOB, KIND_LAST_GLOB, CLASS_FOOD},
        {KIND_FIRST_WAND, KIND_LAST_WAND, CLASS_WAND},
        {KIND_FIRST_DRAGON_SCALE_MAIL, KIND_LAST_DRAGON_SCALES, CLASS_ARMOR},
    };
    // The bounds themselves are tested by name in named_kinds; this loop looks at the rows between
    // them, which may have no constant of their own.
    for (const range& r : ranges) {
        for (int k = r.first; k <= r.last; ++k) {
            // Catches a range that has grown past the end of its class, or a row of another class
            // inserted in the middle.
            EXPECT_EQ(kind_rows[k].kind_class, r.kind_class) << "kind " << k;
            // The class check alone is not enough, because description-only rows have a class as
            // well. A last wand moved onto such a row would still be CLASS_WAND but have a null
            // name.
            EXPECT_NE(kind_rows[k].name, nullptr) << "kind " << k;
        }
    }
}

}  // namespace
