// The object-kind rows, one a line, by class in class order. Probabilities
// are per mille within the class (rings and the strange object are spread
// evenly at start); nutrition of things that are not food is their weight.
#include "core/objects/object_kind_rows.h"

#include "core/display/symbols.h"

namespace {

// Holds the fixed properties of the object kinds as one constant table, with these short names for
// the flag bits to keep a row on one line. A row's position is its kind number, so moving a row
// changes what that number means, and range tests over neighbouring kinds, such as those for
// containers or candles, rely on the order. Rows past object_kind_count fail to compile, while
// missing ones would leave zeroed rows at the end. bits() packs flags, material and direction into
// one word. Rows with a null name are spare appearances with probability 0. This first bit marks
// kinds known from the start.
constexpr std::uint32_t ID = kb_identified;
// Set where several objects can share one stack: potions, scrolls, gems, coins, arrows, candles
// and most food. The bit is given row by row and not by class. Spears have it but the trident does
// not, and the corpse row is without it among food that has it. Wands, rings, amulets and
// spellbooks have no row with it.
constexpr std::uint32_t STK = kb_stackable;
// In the table this bit appears together with CHG: weapons, armour, wands, the rings with a
// number, and tools that hold charges or serve as weapons. A new row with one and not the other
// would be the first of its sort.
constexpr std::uint32_t SHOW = kb_shows_stats;
// Set apart from the other bits, since kinds that look the same can differ in it. The oil lamp and
// the magic lamp share the description "ランプ", yet only the second has it, and of the two
// cone-shaped hats the dunce cap is without it. Among the potions, booze, fruit juice, oil and
// water go without, and so does the blank scroll.
constexpr std::uint32_t MAG = kb_magical;
// Says that the kind's enchant field means a number to show. The description code reads it through
// kind_has in three places: for the charge text of tools, for the signed number of rings, and for
// leaving out the uncursed word. The ring of protection (row 155) has it and shows its number once
// known; the ring of regeneration (row 156) lacks it and never does. The candelabrum also lacks
// it, though its enchant counts candles, because that tool has a text of its own.
constexpr std::uint32_t CHG = kb_has_charges;
// Carried by four rows: the Amulet of Yendor (188), the candelabrum (237), the Bell of Opening
// (238) and the Book of the Dead (382). Each of them has NOWISH beside it. The imitation amulet in
// row 187 shares its description with the real one but has neither bit, so the look of a kind does
// not tell which it is.
constexpr std::uint32_t UNIQ = kb_one_of_a_kind;
// Set on the four one-of-a-kind rows and also on the two venoms (451 and 452), which are stackable
// and not unique. The two bits are therefore not interchangeable, and a test for one cannot stand
// in for the other.
constexpr std::uint32_t NOWISH = kb_unwishable;
// Used across classes: the battle-axe, plate mail, the large box and the boulder all have it. It
// does not follow from the weight column. The lance weighs 180 and is without it, while the spetum
// weighs 50 and has it, so a new row needs the bit set on purpose.
constexpr std::uint32_t BULK = kb_bulky;
// Cannot be worked out from the material. An iron axe in the weapon class has it, while the iron
// skeleton key and the iron pick-axe among the tools do not, and among food the tin is the one row
// with it. Wooden kinds go without: of the wands, the glass one (383) has the bit and the balsa
// one (384) lacks it. A row that changes material has to be looked at again here.
constexpr std::uint32_t HARD = kb_hard;

// Builds the third column of a row. The flags are already at their final places; material and
// direction are moved up to theirs and joined in, to be read back by helpers such as
// kind_material. Nothing is masked, so a value too large for its field would spill into the bits
// beside it. The rows pass directions from 0 to 3: 0 throughout armour, rings and amulets, 1 to 3
// for wands and spellbooks, and any of the four for weapons. Being constexpr, it lets the table be
// worked out at compile time.
constexpr std::uint32_t bits(std::uint32_t flags, int material, int direction)
{
    // Both values are made unsigned before the shift, so moving them into high bits stays well
    // defined. The order of the three parts does not matter, as long as their bits do not overlap.
    // A direction of 0 adds nothing: for the iron mace (56) the word is just its flags and its
    // material, while the iron arrow (1) has the direction 1 joined in as well.
    return flags | (static_cast<std::uint32_t>(material) << kb_material_shift)
           | (static_cast<std::uint32_t>(direction) << kb_direction_shift);
}

}  // namespace

// name, description, bits(flags, material, direction), skill, property, class, delay, colour,
// prob, weight, cost, small damage, large damage, bonus1, bonus2, nutrition
constexpr kind_row kind_rows[object_kind_count] = {
    {"奇妙な物体", nullptr, bits(ID, MAT_NONE, 0), 0, 0, CLASS_STRANGE, 0, CLR_WHITE, 0, 0, 0, 0, 0, 0, 0, 0},  // 0
    {"矢", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_IRON, 1), -21, 0, CLASS_WEAPON, 0, CLR_CYAN, 59, 1, 2, 6, 6, 0, 0, 1},  // 1
    {"エルフの矢", "神秘的な矢", bits(STK | SHOW | CHG, MAT_WOOD, 1), -21, 0, CLASS_WEAPON, 0, CLR_BROWN, 20, 1, 2, 7, 6, 0, 0, 1},  // 2
    {"オークの矢", "粗末な矢", bits(STK | SHOW | CHG | HARD, MAT_IRON, 1), -21, 0, CLASS_WEAPON, 0, CLR_BLACK, 22, 1, 2, 5, 6, 0, 0, 1},  // 3
    {"銀の矢", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_SILVER, 1), -21, 0, CLASS_WEAPON, 0, CLR_GRAY, 11, 1, 5, 6, 6, 0, 0, 1},  // 4
    {"竹矢", "竹の矢", bits(STK | SHOW | CHG | HARD, MAT_METAL, 1), -21, 0, CLASS_WEAPON, 0, CLR_CYAN, 14, 1, 4, 7, 7, 1, 0, 1},  // 5
    {"クロスボゥボルト", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_IRON, 1), -23, 0, CLASS_WEAPON, 0, CLR_CYAN, 53, 1, 2, 4, 6, 0, 0, 1},  // 6
    {"投げ矢", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_IRON, 1), -24, 0, CLASS_WEAPON, 0, CLR_CYAN, 59, 1, 2, 3, 2, 2, 0, 1},  // 7
    {"手裏剣", "星型の投げるもの", bits(STK | SHOW | CHG | HARD, MAT_IRON, 1), -25, 0, CLASS_WEAPON, 0, CLR_CYAN, 34, 1, 5, 8, 6, 2, 0, 1},  // 8
    {"ブーメラン", nullptr, bits(ID | STK | SHOW | CHG, MAT_WOOD, 0), -26, 0, CLASS_WEAPON, 0, CLR_BROWN, 14, 5, 20, 9, 9, 0, 0, 5},  // 9
    {"槍", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_IRON, 1), 18, 0, CLASS_WEAPON, 0, CLR_CYAN, 48, 30, 3, 6, 8, 0, 0, 30},  // 10
    {"エルフの槍", "神秘的な槍", bits(STK | SHOW | CHG, MAT_WOOD, 1), 18, 0, CLASS_WEAPON, 0, CLR_BROWN, 10, 30, 3, 7, 8, 0, 0, 30},  // 11
    {"オークの槍", "粗末な槍", bits(STK | SHOW | CHG | HARD, MAT_IRON, 1), 18, 0, CLASS_WEAPON, 0, CLR_BLACK, 12, 30, 3, 5, 8, 0, 0, 30},  // 12
    {"ドワーフの槍", "丈夫な槍", bits(STK | SHOW | CHG | HARD, MAT_IRON, 1), 18, 0, CLASS_WEAPON, 0, CLR_CYAN, 11, 35, 3, 8, 8, 0, 0, 35},  // 13
    {"銀の槍", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_SILVER, 1), 18, 0, CLASS_WEAPON, 0, CLR_GRAY, 2, 36, 40, 6, 8, 0, 0, 36},  // 14
    {"ジャベリン", "投げ槍", bits(STK | SHOW | CHG | HARD, MAT_IRON, 1), 18, 0, CLASS_WEAPON, 0, CLR_CYAN, 11, 20, 3, 6, 6, 0, 0, 20},  // 15
    {"トライデント", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 1), 19, 0, CLASS_WEAPON, 0, CLR_CYAN, 8, 25, 5, 6, 4, 0, 0, 25},  // 16
    {"短剣", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_IRON, 1), 1, 0, CLASS_WEAPON, 0, CLR_CYAN, 32, 10, 4, 4, 3, 2, 0, 10},  // 17
    {"エルフの短剣", "神秘的な短剣", bits(STK | SHOW | CHG, MAT_WOOD, 1), 1, 0, CLASS_WEAPON, 0, CLR_BROWN, 10, 10, 4, 5, 3, 2, 0, 10},  // 18
    {"オークの短剣", "粗末な短剣", bits(STK | SHOW | CHG | HARD, MAT_IRON, 1), 1, 0, CLASS_WEAPON, 0, CLR_BLACK, 12, 10, 4, 3, 3, 2, 0, 10},  // 19
    {"銀の短剣", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_SILVER, 1), 1, 0, CLASS_WEAPON, 0, CLR_GRAY, 3, 12, 40, 4, 3, 2, 0, 12},  // 20
    {"アサメ", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_IRON, 2), 1, 0, CLASS_WEAPON, 0, CLR_CYAN, 0, 10, 4, 4, 3, 2, 0, 10},  // 21
    {"メス", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_METAL, 1), 2, 0, CLASS_WEAPON, 0, CLR_CYAN, 0, 5, 6, 3, 3, 2, 0, 5},  // 22
    {"ナイフ", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_IRON, 3), 2, 0, CLASS_WEAPON, 0, CLR_CYAN, 20, 5, 4, 3, 2, 0, 0, 5},  // 23
    {"スティレット", nullptr, bits(ID | STK | SHOW | CHG | HARD, MAT_IRON, 3), 2, 0, CLASS_WEAPON, 0, CLR_CYAN, 5, 5, 4, 3, 2, 0, 0, 5},  // 24
    {"ワームの歯", nullptr, bits(ID | STK | SHOW | CHG, MAT_NONE, 0), 2, 0, CLASS_WEAPON, 0, CLR_WHITE, 0, 20, 2, 2, 2, 0, 0, 20},  // 25
    {"クリスナイフ", nullptr, bits(ID | STK | SHOW | CHG, MAT_BONE, 0), 2, 0, CLASS_WEAPON, 0, CLR_WHITE, 0, 20, 100, 10, 10, 0, 0, 20},  // 26
    {"斧", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 2), 3, 0, CLASS_WEAPON, 0, CLR_CYAN, 39, 60, 8, 6, 4, 0, 0, 60},  // 27
    {"戦斧", "両刃の斧", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 2), 3, 0, CLASS_WEAPON, 0, CLR_CYAN, 10, 120, 40, 8, 6, 0, 0, 120},  // 28
    {"小剣", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 1), 5, 0, CLASS_WEAPON, 0, CLR_CYAN, 8, 30, 10, 6, 8, 0, 0, 30},  // 29
    {"エルフの小剣", "神秘的な小剣", bits(SHOW | CHG, MAT_WOOD, 1), 5, 0, CLASS_WEAPON, 0, CLR_BROWN, 2, 30, 10, 8, 8, 0, 0, 30},  // 30
    {"オークの小剣", "粗末な小剣", bits(SHOW | CHG | HARD, MAT_IRON, 1), 5, 0, CLASS_WEAPON, 0, CLR_BLACK, 3, 30, 10, 5, 8, 0, 0, 30},  // 31
    {"ドワーフの小剣", "幅広の小剣", bits(SHOW | CHG | HARD, MAT_IRON, 1), 5, 0, CLASS_WEAPON, 0, CLR_CYAN, 2, 30, 10, 7, 8, 0, 0, 30},  // 32
    {"シミター", "曲った剣", bits(SHOW | CHG | HARD, MAT_IRON, 2), 9, 0, CLASS_WEAPON, 0, CLR_CYAN, 14, 40, 15, 8, 8, 0, 0, 40},  // 33
    {"銀のサーベル", nullptr, bits(ID | SHOW | CHG | HARD, MAT_SILVER, 2), 10, 0, CLASS_WEAPON, 0, CLR_GRAY, 6, 40, 75, 8, 8, 0, 0, 40},  // 34
    {"幅広の剣", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 2), 6, 0, CLASS_WEAPON, 0, CLR_CYAN, 8, 70, 10, 4, 6, 0, 0, 70},  // 35
    {"エルフの幅広の剣", "神秘的な幅広の剣", bits(SHOW | CHG, MAT_WOOD, 2), 6, 0, CLASS_WEAPON, 0, CLR_BROWN, 4, 70, 10, 6, 6, 0, 0, 70},  // 36
    {"長剣", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 2), 7, 0, CLASS_WEAPON, 0, CLR_CYAN, 50, 40, 15, 8, 12, 0, 0, 40},  // 37
    {"両手剣", nullptr, bits(ID | SHOW | CHG | BULK | HARD, MAT_IRON, 2), 8, 0, CLASS_WEAPON, 0, CLR_CYAN, 22, 150, 50, 12, 6, 0, 0, 150},  // 38
    {"刀", "侍の剣", bits(SHOW | CHG | HARD, MAT_IRON, 2), 7, 0, CLASS_WEAPON, 0, CLR_CYAN, 4, 40, 80, 10, 12, 1, 0, 40},  // 39
    {"大刀", "侍の長剣", bits(SHOW | CHG | BULK | HARD, MAT_METAL, 2), 8, 0, CLASS_WEAPON, 0, CLR_CYAN, 0, 60, 500, 16, 8, 2, 0, 60},  // 40
    {"ルーンの剣", "神秘的な幅広の剣", bits(SHOW | CHG | HARD, MAT_IRON, 2), 6, 0, CLASS_WEAPON, 0, CLR_BLACK, 0, 40, 300, 4, 6, 0, 0, 40},  // 41
    {"パルチザン", "粗雑な長斧", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 1), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 5, 80, 10, 6, 6, 0, 0, 80},  // 42
    {"ランサー", "柄付の長斧", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 1), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 5, 50, 5, 4, 6, 0, 0, 50},  // 43
    {"スペタム", "フォーク付き長斧", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 1), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 5, 50, 5, 6, 6, 0, 0, 50},  // 44
    {"グレイブ", "片刃長斧", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 2), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 6, 75, 6, 6, 10, 0, 0, 75},  // 45
    {"ランス", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 1), 20, 0, CLASS_WEAPON, 0, CLR_CYAN, 4, 180, 10, 6, 8, 0, 0, 180},  // 46
    {"ハルバード", "曲ったまさかり", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 3), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 8, 150, 10, 10, 6, 0, 0, 150},  // 47
    {"バーディック", "長いまさかり", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 2), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 4, 120, 7, 4, 4, 0, 0, 120},  // 48
    {"ヴォウジェ", "包丁付き竿", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 2), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 4, 125, 5, 4, 4, 0, 0, 125},  // 49
    {"ドワーフのつるはし", "幅広のつるはし", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 0), 4, 0, CLASS_WEAPON, 0, CLR_CYAN, 13, 120, 50, 12, 8, -1, 0, 120},  // 50
    {"フォシャール", "鎌付き竿", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 3), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 6, 60, 5, 6, 8, 0, 0, 60},  // 51
    {"ギザルム", "刈り込みがま", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 2), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 6, 80, 5, 4, 8, 0, 0, 80},  // 52
    {"ビル・ギザルム", "鈎付き長斧", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 3), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 4, 120, 7, 4, 10, 0, 0, 120},  // 53
    {"ルッツェルンハンマー", "二股の長斧", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 0), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 5, 150, 7, 4, 6, 0, 0, 150},  // 54
    {"ベック・ド・コルバン", "くちばし付き長斧", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 0), 17, 0, CLASS_WEAPON, 0, CLR_CYAN, 4, 100, 8, 8, 6, 0, 0, 100},  // 55
    {"メイス", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 0), 12, 0, CLASS_WEAPON, 0, CLR_CYAN, 41, 30, 5, 6, 6, 0, 0, 30},  // 56
    {"モーニングスター", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 0), 13, 0, CLASS_WEAPON, 0, CLR_CYAN, 12, 120, 10, 4, 6, 0, 0, 120},  // 57
    {"ウォーハンマー", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 0), 15, 0, CLASS_WEAPON, 0, CLR_CYAN, 16, 50, 5, 4, 4, 0, 0, 50},  // 58
    {"こん棒", nullptr, bits(ID | SHOW | CHG, MAT_WOOD, 0), 11, 0, CLASS_WEAPON, 0, CLR_BROWN, 12, 30, 3, 6, 3, 0, 0, 30},  // 59
    {"ゴムホース", nullptr, bits(ID | SHOW | CHG, MAT_PLASTIC, 0), 11, 0, CLASS_WEAPON, 0, CLR_BROWN, 0, 20, 3, 4, 3, 0, 0, 20},  // 60
    {"六尺棒", "棒", bits(SHOW | CHG | BULK, MAT_WOOD, 0), 16, 0, CLASS_WEAPON, 0, CLR_BROWN, 11, 40, 5, 6, 6, 0, 0, 40},  // 61
    {"アキリス", "紐付のこん棒", bits(SHOW | CHG | HARD, MAT_IRON, 0), 11, 0, CLASS_WEAPON, 0, CLR_CYAN, 8, 15, 4, 6, 3, 0, 0, 15},  // 62
    {"フレイル", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 0), 14, 0, CLASS_WEAPON, 0, CLR_CYAN, 41, 15, 4, 6, 4, 0, 0, 15},  // 63
    {"鞭", nullptr, bits(ID | SHOW | CHG, MAT_LEATHER, 0), 27, 0, CLASS_WEAPON, 0, CLR_BROWN, 2, 20, 4, 2, 1, 0, 0, 20},  // 64
    {"弓", nullptr, bits(ID | SHOW | CHG, MAT_WOOD, 0), 21, 0, CLASS_WEAPON, 0, CLR_BROWN, 25, 30, 60, 2, 2, 0, 0, 30},  // 65
    {"エルフの弓", "神秘的な弓", bits(SHOW | CHG, MAT_WOOD, 0), 21, 0, CLASS_WEAPON, 0, CLR_BROWN, 12, 30, 60, 2, 2, 0, 0, 30},  // 66
    {"オークの弓", "粗末な弓", bits(SHOW | CHG, MAT_WOOD, 0), 21, 0, CLASS_WEAPON, 0, CLR_BLACK, 12, 30, 60, 2, 2, 0, 0, 30},  // 67
    {"和弓", "長弓", bits(SHOW | CHG, MAT_WOOD, 0), 21, 0, CLASS_WEAPON, 0, CLR_BROWN, 0, 30, 60, 2, 2, 0, 0, 30},  // 68
    {"スリング", nullptr, bits(ID | SHOW | CHG, MAT_LEATHER, 0), 22, 0, CLASS_WEAPON, 0, CLR_BROWN, 41, 3, 20, 2, 2, 0, 0, 3},  // 69
    {"クロスボゥ", nullptr, bits(ID | SHOW | CHG, MAT_WOOD, 0), 23, 0, CLASS_WEAPON, 0, CLR_BROWN, 46, 50, 40, 2, 2, 0, 0, 50},  // 70
    {"エルフの革帽子", "革帽子", bits(SHOW | CHG, MAT_LEATHER, 0), 2, 0, CLASS_ARMOR, 1, CLR_BROWN, 6, 3, 8, 0, 0, 1, 0, 3},  // 71
    {"オークの兜", "鉄の帽子", bits(SHOW | CHG | HARD, MAT_IRON, 0), 2, 0, CLASS_ARMOR, 1, CLR_BLACK, 6, 30, 10, 0, 0, 1, 0, 30},  // 72
    {"ドワーフの鉄兜", "固い帽子", bits(SHOW | CHG | HARD, MAT_IRON, 0), 2, 0, CLASS_ARMOR, 1, CLR_CYAN, 6, 30, 20, 0, 0, 2, 0, 30},  // 73
    {"フィドーラ", nullptr, bits(ID | SHOW | CHG, MAT_CLOTH, 0), 2, 0, CLASS_ARMOR, 0, CLR_BROWN, 0, 3, 1, 0, 0, 0, 0, 3},  // 74
    {"とんがり帽子", "円錐形の帽子", bits(SHOW | MAG | CHG, MAT_CLOTH, 0), 2, 0, CLASS_ARMOR, 1, CLR_BLUE, 1, 4, 80, 0, 0, 1, 1, 4},  // 75
    {"低能帽", "円錐形の帽子", bits(SHOW | CHG, MAT_CLOTH, 0), 2, 0, CLASS_ARMOR, 1, CLR_BLUE, 3, 4, 1, 0, 0, 0, 0, 4},  // 76
    {"くぼんだ鍋", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 0), 2, 0, CLASS_ARMOR, 0, CLR_BLACK, 2, 10, 8, 0, 0, 1, 0, 10},  // 77
    {"兜", "羽兜", bits(SHOW | CHG | HARD, MAT_IRON, 0), 2, 0, CLASS_ARMOR, 1, CLR_CYAN, 10, 30, 10, 0, 0, 1, 0, 30},  // 78
    {"知性の兜", "模様入り兜", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 0), 2, 0, CLASS_ARMOR, 1, CLR_GREEN, 6, 50, 50, 0, 0, 1, 0, 50},  // 79
    {"逆属性の兜", "とさかの兜", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 0), 2, 0, CLASS_ARMOR, 1, CLR_CYAN, 6, 50, 50, 0, 0, 1, 0, 50},  // 80
    {"テレパシーの兜", "面頬付きの兜", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 0), 2, 30, CLASS_ARMOR, 1, CLR_CYAN, 2, 50, 50, 0, 0, 1, 0, 50},  // 81
    {"灰色ドラゴンの鱗鎧", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 12, CLASS_ARMOR, 5, CLR_GRAY, 0, 40, 900, 0, 0, 9, 0, 40},  // 82
    {"銀色ドラゴンの鱗鎧", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 64, CLASS_ARMOR, 5, CLR_GRAY, 0, 40, 900, 0, 0, 9, 0, 40},  // 83
    {"赤色ドラゴンの鱗鎧", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 1, CLASS_ARMOR, 5, CLR_RED, 0, 40, 800, 0, 0, 9, 0, 40},  // 84
    {"白ドラゴンの鱗鎧", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 2, CLASS_ARMOR, 5, CLR_WHITE, 0, 40, 800, 0, 0, 9, 0, 40},  // 85
    {"オレンジドラゴンの鱗鎧", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 3, CLASS_ARMOR, 5, CLR_ORANGE, 0, 40, 800, 0, 0, 9, 0, 40},  // 86
    {"黒ドラゴンの鱗鎧", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 4, CLASS_ARMOR, 5, CLR_BLACK, 0, 40, 800, 0, 0, 9, 0, 40},  // 87
    {"青ドラゴンの鱗鎧", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 5, CLASS_ARMOR, 5, CLR_BLUE, 0, 40, 800, 0, 0, 9, 0, 40},  // 88
    {"緑ドラゴンの鱗鎧", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 6, CLASS_ARMOR, 5, CLR_GREEN, 0, 40, 800, 0, 0, 9, 0, 40},  // 89
    {"黄色ドラゴンの鱗鎧", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 8, CLASS_ARMOR, 5, CLR_YELLOW, 0, 40, 800, 0, 0, 9, 0, 40},  // 90
    {"灰色ドラゴンの鱗", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 12, CLASS_ARMOR, 0, CLR_GRAY, 0, 40, 700, 0, 0, 3, 0, 40},  // 91
    {"銀色ドラゴンの鱗", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 64, CLASS_ARMOR, 0, CLR_GRAY, 0, 40, 700, 0, 0, 3, 0, 40},  // 92
    {"赤色ドラゴンの鱗", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 1, CLASS_ARMOR, 0, CLR_RED, 0, 40, 500, 0, 0, 3, 0, 40},  // 93
    {"白ドラゴンの鱗", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 2, CLASS_ARMOR, 0, CLR_WHITE, 0, 40, 500, 0, 0, 3, 0, 40},  // 94
    {"オレンジドラゴンの鱗", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 3, CLASS_ARMOR, 0, CLR_ORANGE, 0, 40, 500, 0, 0, 3, 0, 40},  // 95
    {"黒ドラゴンの鱗", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 4, CLASS_ARMOR, 0, CLR_BLACK, 0, 40, 500, 0, 0, 3, 0, 40},  // 96
    {"青ドラゴンの鱗", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 5, CLASS_ARMOR, 0, CLR_BLUE, 0, 40, 500, 0, 0, 3, 0, 40},  // 97
    {"緑ドラゴンの鱗", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 6, CLASS_ARMOR, 0, CLR_GREEN, 0, 40, 500, 0, 0, 3, 0, 40},  // 98
    {"黄色ドラゴンの鱗", nullptr, bits(ID | SHOW | MAG | CHG | HARD, MAT_DRAGON_HIDE, 0), 0, 8, CLASS_ARMOR, 0, CLR_YELLOW, 0, 40, 500, 0, 0, 3, 0, 40},  // 99
    {"鋼鉄の鎧", nullptr, bits(ID | SHOW | CHG | BULK | HARD, MAT_IRON, 0), 0, 0, CLASS_ARMOR, 5, CLR_CYAN, 44, 450, 600, 0, 0, 7, 2, 450},  // 100
    {"水晶の鎧", nullptr, bits(ID | SHOW | CHG | BULK | HARD, MAT_GLASS, 0), 0, 0, CLASS_ARMOR, 5, CLR_WHITE, 10, 450, 820, 0, 0, 7, 2, 450},  // 101
    {"青銅の鎧", nullptr, bits(ID | SHOW | CHG | BULK | HARD, MAT_COPPER, 0), 0, 0, CLASS_ARMOR, 5, CLR_YELLOW, 25, 450, 400, 0, 0, 6, 1, 450},  // 102
    {"鉄片の鎧", nullptr, bits(ID | SHOW | CHG | BULK | HARD, MAT_IRON, 0), 0, 0, CLASS_ARMOR, 5, CLR_CYAN, 62, 400, 80, 0, 0, 6, 1, 400},  // 103
    {"帯金の鎧", nullptr, bits(ID | SHOW | CHG | BULK | HARD, MAT_IRON, 0), 0, 0, CLASS_ARMOR, 5, CLR_CYAN, 73, 350, 90, 0, 0, 5, 1, 350},  // 104
    {"ドワーフのミスリル服", nullptr, bits(ID | SHOW | CHG | HARD, MAT_MITHRIL, 0), 0, 0, CLASS_ARMOR, 1, CLR_GRAY, 10, 150, 240, 0, 0, 4, 2, 150},  // 105
    {"エルフのミスリル服", nullptr, bits(ID | SHOW | CHG | HARD, MAT_MITHRIL, 0), 0, 0, CLASS_ARMOR, 1, CLR_GRAY, 15, 150, 240, 0, 0, 5, 2, 150},  // 106
    {"鎖かたびら", nullptr, bits(ID | SHOW | CHG | HARD, MAT_IRON, 0), 0, 0, CLASS_ARMOR, 5, CLR_CYAN, 73, 300, 75, 0, 0, 5, 1, 300},  // 107
    {"オークの鎖かたびら", "粗末な鎖かたびら", bits(SHOW | CHG | HARD, MAT_IRON, 0), 0, 0, CLASS_ARMOR, 5, CLR_BLACK, 20, 300, 75, 0, 0, 4, 1, 300},  // 108
    {"鱗の鎧", nullptr, bits(ID | SHOW | CHG | BULK | HARD, MAT_IRON, 0), 0, 0, CLASS_ARMOR, 5, CLR_CYAN, 73, 250, 45, 0, 0, 4, 1, 250},  // 109
    {"鋲付き革鎧", nullptr, bits(ID | SHOW | CHG, MAT_LEATHER, 0), 0, 0, CLASS_ARMOR, 3, CLR_BROWN, 73, 200, 15, 0, 0, 3, 1, 200},  // 110
    {"鉄環の鎧", nullptr, bits(ID | SHOW | CHG | BULK | HARD, MAT_IRON, 0), 0, 0, CLASS_ARMOR, 5, CLR_CYAN, 72, 250, 100, 0, 0, 3, 1, 250},  // 111
    {"オークの鉄環の鎧", "粗末な鉄環の鎧", bits(SHOW | CHG | BULK | HARD, MAT_IRON, 0), 0, 0, CLASS_ARMOR, 5, CLR_BLACK, 20, 250, 80, 0, 0, 2, 1, 250},  // 112
    {"革鎧", nullptr, bits(ID | SHOW | CHG, MAT_LEATHER, 0), 0, 0, CLASS_ARMOR, 3, CLR_BROWN, 83, 150, 5, 0, 0, 2, 1, 150},  // 113
    {"革の服", nullptr, bits(ID | SHOW | CHG, MAT_LEATHER, 0), 0, 0, CLASS_ARMOR, 0, CLR_BLACK, 12, 30, 10, 0, 0, 1, 0, 30},  // 114
    {"アロハシャツ", nullptr, bits(ID | SHOW | CHG, MAT_CLOTH, 0), 6, 0, CLASS_ARMOR, 0, CLR_MAGENTA, 8, 5, 3, 0, 0, 0, 0, 5},  // 115
    {"Ｔシャツ", nullptr, bits(ID | SHOW | CHG, MAT_CLOTH, 0), 6, 0, CLASS_ARMOR, 0, CLR_WHITE, 2, 5, 2, 0, 0, 0, 0, 5},  // 116
    {"ミイラの包帯", nullptr, bits(ID | SHOW | CHG, MAT_CLOTH, 0), 5, 0, CLASS_ARMOR, 0, CLR_GRAY, 0, 3, 2, 0, 0, 0, 1, 3},  // 117
    {"エルフのクローク", "陰気な外套", bits(SHOW | MAG | CHG, MAT_CLOTH, 0), 5, 41, CLASS_ARMOR, 0, CLR_BLACK, 8, 10, 60, 0, 0, 1, 1, 10},  // 118
    {"オークのクローク", "粗末なマント", bits(SHOW | CHG, MAT_CLOTH, 0), 5, 0, CLASS_ARMOR, 0, CLR_BLACK, 8, 10, 40, 0, 0, 0, 1, 10},  // 119
    {"ドワーフのクローク", "フードつきのクローク", bits(SHOW | CHG, MAT_CLOTH, 0), 5, 0, CLASS_ARMOR, 0, CLR_BROWN, 8, 10, 50, 0, 0, 0, 1, 10},  // 120
    {"防水クローク", "つるつるしたクローク", bits(SHOW | CHG, MAT_CLOTH, 0), 5, 0, CLASS_ARMOR, 0, CLR_BROWN, 8, 10, 50, 0, 0, 1, 2, 10},  // 121
    {"ローブ", nullptr, bits(ID | SHOW | CHG, MAT_CLOTH, 0), 5, 0, CLASS_ARMOR, 2, CLR_RED, 3, 15, 50, 0, 0, 2, 3, 15},  // 122
    {"錬金術の仕事着", "エプロン", bits(SHOW | MAG | CHG, MAT_CLOTH, 0), 5, 6, CLASS_ARMOR, 1, CLR_WHITE, 9, 10, 50, 0, 0, 1, 1, 10},  // 123
    {"革のクローク", nullptr, bits(ID | SHOW | CHG, MAT_LEATHER, 0), 5, 0, CLASS_ARMOR, 0, CLR_BROWN, 8, 15, 40, 0, 0, 1, 1, 15},  // 124
    {"守りのクローク", "ぼろぼろのケープ", bits(SHOW | MAG | CHG, MAT_CLOTH, 0), 5, 58, CLASS_ARMOR, 0, CLR_BROWN, 9, 10, 50, 0, 0, 3, 3, 10},  // 125
    {"透明のクローク", "オペラクローク", bits(SHOW | MAG | CHG, MAT_CLOTH, 0), 5, 39, CLASS_ARMOR, 0, CLR_BRIGHT_MAGENTA, 10, 10, 60, 0, 0, 1, 1, 10},  // 126
    {"魔法を防ぐクローク", "装飾用の外套", bits(SHOW | MAG | CHG, MAT_CLOTH, 0), 5, 12, CLASS_ARMOR, 0, CLR_BROWN, 2, 10, 60, 0, 0, 1, 1, 10},  // 127
    {"幻影のクローク", "布切れ", bits(SHOW | MAG | CHG, MAT_CLOTH, 0), 5, 40, CLASS_ARMOR, 0, CLR_BROWN, 10, 10, 50, 0, 0, 1, 1, 10},  // 128
    {"小さな盾", nullptr, bits(ID | SHOW | CHG, MAT_WOOD, 0), 1, 0, CLASS_ARMOR, 1, CLR_BROWN, 6, 30, 3, 0, 0, 1, 0, 30},  // 129
    {"エルフの盾", "青と緑の盾", bits(SHOW | CHG, MAT_WOOD, 0), 1, 0, CLASS_ARMOR, 1, CLR_GREEN, 2, 40, 7, 0, 0, 2, 0, 40},  // 130
    {"ウルク・ハイの盾", "白の手の盾", bits(SHOW | CHG | HARD, MAT_IRON, 0), 1, 0, CLASS_ARMOR, 1, CLR_CYAN, 2, 50, 7, 0, 0, 1, 0, 50},  // 131
    {"オークの盾", "赤い目の盾", bits(SHOW | CHG | HARD, MAT_IRON, 0), 1, 0, CLASS_ARMOR, 1, CLR_RED, 2, 50, 7, 0, 0, 1, 0, 50},  // 132
    {"大きな盾", nullptr, bits(ID | SHOW | CHG | BULK | HARD, MAT_IRON, 0), 1, 0, CLASS_ARMOR, 1, CLR_CYAN, 7, 100, 10, 0, 0, 2, 0, 100},  // 133
    {"ドワーフの丸盾", "大きな丸盾", bits(SHOW | CHG | HARD, MAT_IRON, 0), 1, 0, CLASS_ARMOR, 1, CLR_CYAN, 4, 100, 10, 0, 0, 2, 0, 100},  // 134
    {"反射の盾", "銀色の磨かれた盾", bits(SHOW | MAG | CHG | HARD, MAT_SILVER, 0), 1, 64, CLASS_ARMOR, 1, CLR_GRAY, 3, 50, 50, 0, 0, 2, 0, 50},  // 135
    {"革の手袋", "古い手袋", bits(SHOW | CHG, MAT_LEATHER, 0), 3, 0, CLASS_ARMOR, 1, CLR_BROWN, 16, 10, 8, 0, 0, 1, 0, 10},  // 136
    {"お手玉の小手", "詰めもののある手袋", bits(SHOW | MAG | CHG, MAT_LEATHER, 0), 3, 25, CLASS_ARMOR, 1, CLR_BROWN, 8, 10, 50, 0, 0, 1, 0, 10},  // 137
    {"力の小手", "乗馬用の手袋", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 0), 3, 0, CLASS_ARMOR, 1, CLR_BROWN, 8, 30, 50, 0, 0, 1, 0, 30},  // 138
    {"器用さの小手", "フェンシングの小手", bits(SHOW | MAG | CHG, MAT_LEATHER, 0), 3, 0, CLASS_ARMOR, 1, CLR_BROWN, 8, 10, 50, 0, 0, 1, 0, 10},  // 139
    {"かかとの低い靴", "散歩用の靴", bits(SHOW | CHG, MAT_LEATHER, 0), 4, 0, CLASS_ARMOR, 1, CLR_BROWN, 25, 10, 8, 0, 0, 1, 0, 10},  // 140
    {"鉄の靴", "固い靴", bits(SHOW | CHG | HARD, MAT_IRON, 0), 4, 0, CLASS_ARMOR, 1, CLR_CYAN, 7, 50, 16, 0, 0, 2, 0, 50},  // 141
    {"かかとの高い靴", "軍隊靴", bits(SHOW | CHG, MAT_LEATHER, 0), 4, 0, CLASS_ARMOR, 2, CLR_BROWN, 12, 20, 16, 0, 0, 2, 0, 20},  // 142
    {"韋駄天の靴", "戦闘靴", bits(SHOW | MAG | CHG, MAT_LEATHER, 0), 4, 63, CLASS_ARMOR, 2, CLR_BROWN, 12, 20, 50, 0, 0, 1, 0, 20},  // 143
    {"水上歩行の靴", "ジャングルの靴", bits(SHOW | MAG | CHG, MAT_LEATHER, 0), 4, 49, CLASS_ARMOR, 2, CLR_BROWN, 12, 15, 50, 0, 0, 1, 0, 15},  // 144
    {"飛び跳ねる靴", "ハイキングの靴", bits(SHOW | MAG | CHG, MAT_LEATHER, 0), 4, 44, CLASS_ARMOR, 2, CLR_BROWN, 12, 20, 50, 0, 0, 1, 0, 20},  // 145
    {"エルフの靴", "長靴", bits(SHOW | MAG | CHG, MAT_LEATHER, 0), 4, 41, CLASS_ARMOR, 2, CLR_BROWN, 12, 15, 8, 0, 0, 1, 0, 15},  // 146
    {"蹴り挙げ靴", "留め金のある靴", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 0), 4, 0, CLASS_ARMOR, 2, CLR_BROWN, 12, 50, 8, 0, 0, 1, 0, 50},  // 147
    {"つまずきの靴", "乗馬用の靴", bits(SHOW | MAG | CHG, MAT_LEATHER, 0), 4, 25, CLASS_ARMOR, 2, CLR_BROWN, 12, 20, 30, 0, 0, 1, 0, 20},  // 148
    {"浮遊の靴", "雪靴", bits(SHOW | MAG | CHG, MAT_LEATHER, 0), 4, 47, CLASS_ARMOR, 2, CLR_BROWN, 12, 15, 30, 0, 0, 1, 0, 15},  // 149
    {"飾りの指輪", "木の指輪", bits(SHOW | MAG | CHG, MAT_WOOD, 0), 0, 38, CLASS_RING, 0, CLR_BROWN, 0, 3, 100, 0, 0, 0, 0, 3},  // 150
    {"強さの指輪", "花崗岩の指輪", bits(SHOW | MAG | CHG | HARD, MAT_STONE, 0), 0, 0, CLASS_RING, 0, CLR_GRAY, 0, 3, 150, 0, 0, 0, 0, 3},  // 151
    {"体力の指輪", "オパールの指輪", bits(SHOW | MAG | CHG | HARD, MAT_GEMSTONE, 0), 0, 0, CLASS_RING, 0, CLR_WHITE, 0, 3, 150, 0, 0, 0, 0, 3},  // 152
    {"命中の指輪", "土の指輪", bits(SHOW | MAG | CHG | HARD, MAT_STONE, 0), 0, 0, CLASS_RING, 0, CLR_BROWN, 0, 3, 150, 0, 0, 0, 0, 3},  // 153
    {"攻撃の指輪", "珊瑚の指輪", bits(SHOW | MAG | CHG | HARD, MAT_STONE, 0), 0, 0, CLASS_RING, 0, CLR_ORANGE, 0, 3, 150, 0, 0, 0, 0, 3},  // 154
    {"守りの指輪", "黒めのうの指輪", bits(SHOW | MAG | CHG | HARD, MAT_GEMSTONE, 0), 0, 58, CLASS_RING, 0, CLR_BLACK, 0, 3, 100, 0, 0, 0, 0, 3},  // 155
    {"回復の指輪", "月長石の指輪", bits(MAG | HARD, MAT_GEMSTONE, 0), 0, 56, CLASS_RING, 0, CLR_WHITE, 0, 3, 200, 0, 0, 0, 0, 3},  // 156
    {"探索の指輪", "虎目石の指輪", bits(MAG | HARD, MAT_GEMSTONE, 0), 0, 34, CLASS_RING, 0, CLR_BROWN, 0, 3, 200, 0, 0, 0, 0, 3},  // 157
    {"忍びの指輪", "ひすいの指輪", bits(MAG | HARD, MAT_GEMSTONE, 0), 0, 41, CLASS_RING, 0, CLR_GREEN, 0, 3, 100, 0, 0, 0, 0, 3},  // 158
    {"能力維持の指輪", "青銅の指輪", bits(MAG | HARD, MAT_COPPER, 0), 0, 66, CLASS_RING, 0, CLR_YELLOW, 0, 3, 100, 0, 0, 0, 0, 3},  // 159
    {"浮遊の指輪", "めのうの指輪", bits(MAG | HARD, MAT_GEMSTONE, 0), 0, 47, CLASS_RING, 0, CLR_RED, 0, 3, 200, 0, 0, 0, 0, 3},  // 160
    {"飢餓の指輪", "トパーズの指輪", bits(MAG | HARD, MAT_GEMSTONE, 0), 0, 28, CLASS_RING, 0, CLR_CYAN, 0, 3, 100, 0, 0, 0, 0, 3},  // 161
    {"反感の指輪", "サファイアの指輪", bits(MAG | HARD, MAT_GEMSTONE, 0), 0, 42, CLASS_RING, 0, CLR_BLUE, 0, 3, 150, 0, 0, 0, 0, 3},  // 162
    {"争いの指輪", "ルビーの指輪", bits(MAG | HARD, MAT_GEMSTONE, 0), 0, 43, CLASS_RING, 0, CLR_RED, 0, 3, 300, 0, 0, 0, 0, 3},  // 163
    {"警告の指輪", "ダイヤモンドの指輪", bits(MAG | HARD, MAT_GEMSTONE, 0), 0, 31, CLASS_RING, 0, CLR_WHITE, 0, 3, 100, 0, 0, 0, 0, 3},  // 164
    {"耐毒の指輪", "真珠の指輪", bits(MAG, MAT_BONE, 0), 0, 6, CLASS_RING, 0, CLR_WHITE, 0, 3, 150, 0, 0, 0, 0, 3},  // 165
    {"耐炎の指輪", "鉄の指輪", bits(MAG | HARD, MAT_IRON, 0), 0, 1, CLASS_RING, 0, CLR_CYAN, 0, 3, 200, 0, 0, 0, 0, 3},  // 166
    {"耐冷の指輪", "真鍮の指輪", bits(MAG | HARD, MAT_COPPER, 0), 0, 2, CLASS_RING, 0, CLR_YELLOW, 0, 3, 150, 0, 0, 0, 0, 3},  // 167
    {"耐電の指輪", "銅の指輪", bits(MAG | HARD, MAT_COPPER, 0), 0, 5, CLASS_RING, 0, CLR_YELLOW, 0, 3, 150, 0, 0, 0, 0, 3},  // 168
    {"自由行動の指輪", "ねじれた指輪", bits(MAG | HARD, MAT_IRON, 0), 0, 65, CLASS_RING, 0, CLR_CYAN, 0, 3, 200, 0, 0, 0, 0, 3},  // 169
    {"消化不良の指輪", "鋼鉄の指輪", bits(MAG | HARD, MAT_IRON, 0), 0, 53, CLASS_RING, 0, CLR_CYAN, 0, 3, 200, 0, 0, 0, 0, 3},  // 170
    {"瞬間移動の指輪", "銀の指輪", bits(MAG | HARD, MAT_SILVER, 0), 0, 45, CLASS_RING, 0, CLR_GRAY, 0, 3, 100, 0, 0, 0, 0, 3},  // 171
    {"瞬間移動制御の指輪", "金の指輪", bits(MAG | HARD, MAT_GOLD, 0), 0, 46, CLASS_RING, 0, CLR_YELLOW, 0, 3, 300, 0, 0, 0, 0, 3},  // 172
    {"変化の指輪", "象牙の指輪", bits(MAG, MAT_BONE, 0), 0, 60, CLASS_RING, 0, CLR_WHITE, 0, 3, 300, 0, 0, 0, 0, 3},  // 173
    {"変化制御の指輪", "エメラルドの指輪", bits(MAG | HARD, MAT_GEMSTONE, 0), 0, 61, CLASS_RING, 0, CLR_BRIGHT_GREEN, 0, 3, 300, 0, 0, 0, 0, 3},  // 174
    {"透明の指輪", "針金の指輪", bits(MAG | HARD, MAT_IRON, 0), 0, 39, CLASS_RING, 0, CLR_CYAN, 0, 3, 150, 0, 0, 0, 0, 3},  // 175
    {"可視の指輪", "婚約指輪", bits(MAG | HARD, MAT_PLATINUM, 0), 0, 29, CLASS_RING, 0, CLR_GRAY, 0, 3, 150, 0, 0, 0, 0, 3},  // 176
    {"耐変化怪物の指輪", "光る指輪", bits(MAG | HARD, MAT_GLASS, 0), 0, 59, CLASS_RING, 0, CLR_BRIGHT_CYAN, 0, 3, 100, 0, 0, 0, 0, 3},  // 177
    {"遠視の魔除け", "円形の魔除け", bits(MAG | HARD, MAT_IRON, 0), 0, 30, CLASS_AMULET, 0, CLR_CYAN, 175, 20, 150, 0, 0, 0, 0, 20},  // 178
    {"命の魔除け", "球形の魔除け", bits(MAG | HARD, MAT_IRON, 0), 0, 67, CLASS_AMULET, 0, CLR_CYAN, 75, 20, 150, 0, 0, 0, 0, 20},  // 179
    {"絞殺の魔除け", "卵型の魔除け", bits(MAG | HARD, MAT_IRON, 0), 0, 19, CLASS_AMULET, 0, CLR_CYAN, 135, 20, 150, 0, 0, 0, 0, 20},  // 180
    {"安眠の魔除け", "三角形の魔除け", bits(MAG | HARD, MAT_IRON, 0), 0, 27, CLASS_AMULET, 0, CLR_CYAN, 135, 20, 150, 0, 0, 0, 0, 20},  // 181
    {"耐毒の魔除け", "四角錐の魔除け", bits(MAG | HARD, MAT_IRON, 0), 0, 6, CLASS_AMULET, 0, CLR_CYAN, 165, 20, 150, 0, 0, 0, 0, 20},  // 182
    {"性転換の魔除け", "四角の魔除け", bits(MAG | HARD, MAT_IRON, 0), 0, 0, CLASS_AMULET, 0, CLR_CYAN, 130, 20, 150, 0, 0, 0, 0, 20},  // 183
    {"無変化の魔除け", "凹面の魔除け", bits(MAG | HARD, MAT_IRON, 0), 0, 62, CLASS_AMULET, 0, CLR_CYAN, 45, 20, 150, 0, 0, 0, 0, 20},  // 184
    {"反射の魔除け", "六角形の魔除け", bits(MAG | HARD, MAT_IRON, 0), 0, 64, CLASS_AMULET, 0, CLR_CYAN, 75, 20, 150, 0, 0, 0, 0, 20},  // 185
    {"呼吸の魔除け", "八角形の魔除け", bits(MAG | HARD, MAT_IRON, 0), 0, 51, CLASS_AMULET, 0, CLR_CYAN, 65, 20, 150, 0, 0, 0, 0, 20},  // 186
    {"偽物のイェンダーの魔除け", "イェンダーの魔除け", bits(0, MAT_PLASTIC, 0), 0, 0, CLASS_AMULET, 0, CLR_YELLOW, 0, 20, 0, 0, 0, 0, 0, 20},  // 187
    {"イェンダーの魔除け", "イェンダーの魔除け", bits(MAG | UNIQ | NOWISH | HARD, MAT_MITHRIL, 0), 0, 0, CLASS_AMULET, 0, CLR_YELLOW, 0, 20, 30000, 0, 0, 0, 0, 20},  // 188
    {"大箱", nullptr, bits(ID | BULK, MAT_WOOD, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 40, 350, 8, 0, 0, 0, 0, 350},  // 189
    {"宝箱", nullptr, bits(ID | BULK, MAT_WOOD, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 35, 600, 16, 0, 0, 0, 0, 600},  // 190
    {"アイスボックス", nullptr, bits(ID | BULK, MAT_PLASTIC, 0), 0, 0, CLASS_TOOL, 0, CLR_WHITE, 5, 900, 42, 0, 0, 0, 0, 900},  // 191
    {"袋", "鞄", bits(0, MAT_CLOTH, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 35, 15, 2, 0, 0, 0, 0, 15},  // 192
    {"防水袋", "鞄", bits(0, MAT_CLOTH, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 5, 15, 100, 0, 0, 0, 0, 15},  // 193
    {"軽量化の鞄", "鞄", bits(MAG, MAT_CLOTH, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 20, 15, 100, 0, 0, 0, 0, 15},  // 194
    {"トリックの鞄", "鞄", bits(SHOW | MAG | CHG, MAT_CLOTH, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 20, 15, 100, 0, 0, 0, 0, 15},  // 195
    {"万能鍵", "鍵", bits(0, MAT_IRON, 0), 0, 0, CLASS_TOOL, 0, CLR_CYAN, 80, 3, 10, 0, 0, 0, 0, 3},  // 196
    {"鍵開け器具", nullptr, bits(ID, MAT_IRON, 0), 0, 0, CLASS_TOOL, 0, CLR_CYAN, 60, 4, 20, 0, 0, 0, 0, 4},  // 197
    {"クレジットカード", nullptr, bits(ID, MAT_PLASTIC, 0), 0, 0, CLASS_TOOL, 0, CLR_WHITE, 15, 1, 10, 0, 0, 0, 0, 1},  // 198
    {"獣脂のろうそく", "ろうそく", bits(STK, MAT_WAX, 0), 0, 0, CLASS_TOOL, 0, CLR_WHITE, 20, 2, 10, 0, 0, 0, 0, 2},  // 199
    {"蜜蝋のろうそく", "ろうそく", bits(STK, MAT_WAX, 0), 0, 0, CLASS_TOOL, 0, CLR_WHITE, 5, 2, 20, 0, 0, 0, 0, 2},  // 200
    {"真鍮のランタン", nullptr, bits(ID, MAT_COPPER, 0), 0, 0, CLASS_TOOL, 0, CLR_YELLOW, 30, 30, 12, 0, 0, 0, 0, 30},  // 201
    {"オイルランプ", "ランプ", bits(0, MAT_COPPER, 0), 0, 0, CLASS_TOOL, 0, CLR_YELLOW, 45, 20, 10, 0, 0, 0, 0, 20},  // 202
    {"魔法のランプ", "ランプ", bits(MAG, MAT_COPPER, 0), 0, 0, CLASS_TOOL, 0, CLR_YELLOW, 15, 20, 500, 0, 0, 0, 0, 20},  // 203
    {"高価なカメラ", nullptr, bits(ID | SHOW | CHG, MAT_PLASTIC, 0), 0, 0, CLASS_TOOL, 0, CLR_BLACK, 15, 12, 200, 0, 0, 0, 0, 12},  // 204
    {"鏡", "ガラス", bits(0, MAT_GLASS, 0), 0, 0, CLASS_TOOL, 0, CLR_GRAY, 45, 13, 10, 0, 0, 0, 0, 13},  // 205
    {"水晶玉", "ガラスの球", bits(SHOW | MAG | CHG, MAT_GLASS, 0), 0, 0, CLASS_TOOL, 0, CLR_BRIGHT_CYAN, 15, 150, 60, 0, 0, 0, 0, 150},  // 206
    {"レンズ", nullptr, bits(ID, MAT_GLASS, 0), 0, 0, CLASS_TOOL, 0, CLR_BRIGHT_CYAN, 5, 3, 80, 0, 0, 0, 0, 3},  // 207
    {"目隠し", nullptr, bits(ID, MAT_CLOTH, 0), 0, 0, CLASS_TOOL, 0, CLR_BLACK, 50, 2, 20, 0, 0, 0, 0, 2},  // 208
    {"タオル", nullptr, bits(ID, MAT_CLOTH, 0), 0, 0, CLASS_TOOL, 0, CLR_MAGENTA, 50, 2, 50, 0, 0, 0, 0, 2},  // 209
    {"鞍", nullptr, bits(ID, MAT_LEATHER, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 5, 200, 150, 0, 0, 0, 0, 200},  // 210
    {"紐", nullptr, bits(ID, MAT_LEATHER, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 65, 12, 20, 0, 0, 0, 0, 12},  // 211
    {"聴診器", nullptr, bits(ID, MAT_IRON, 0), 0, 0, CLASS_TOOL, 0, CLR_CYAN, 25, 2, 75, 0, 0, 0, 0, 2},  // 212
    {"缶詰作成道具", nullptr, bits(ID | SHOW | CHG, MAT_IRON, 0), 0, 0, CLASS_TOOL, 0, CLR_CYAN, 15, 100, 30, 0, 0, 0, 0, 100},  // 213
    {"缶切り", nullptr, bits(ID, MAT_IRON, 0), 0, 0, CLASS_TOOL, 0, CLR_CYAN, 35, 4, 30, 0, 0, 0, 0, 4},  // 214
    {"脂の缶", nullptr, bits(ID | SHOW | CHG, MAT_IRON, 0), 0, 0, CLASS_TOOL, 0, CLR_CYAN, 15, 15, 20, 0, 0, 0, 0, 15},  // 215
    {"人形", nullptr, bits(ID, MAT_STONE, 0), 0, 0, CLASS_TOOL, 0, CLR_WHITE, 25, 50, 80, 0, 0, 0, 0, 50},  // 216
    {"魔法のマーカ", nullptr, bits(ID | SHOW | MAG | CHG, MAT_PLASTIC, 0), 0, 0, CLASS_TOOL, 0, CLR_RED, 15, 2, 50, 0, 0, 0, 0, 2},  // 217
    {"地雷", nullptr, bits(ID | BULK, MAT_IRON, 0), 0, 0, CLASS_TOOL, 0, CLR_RED, 0, 300, 60, 0, 0, 0, 0, 300},  // 218
    {"熊の罠", nullptr, bits(ID | BULK, MAT_IRON, 0), 0, 0, CLASS_TOOL, 0, CLR_CYAN, 0, 200, 60, 0, 0, 0, 0, 200},  // 219
    {"ブリキの笛", "笛", bits(0, MAT_METAL, 0), 0, 0, CLASS_TOOL, 0, CLR_CYAN, 100, 3, 10, 0, 0, 0, 0, 3},  // 220
    {"魔法の笛", "笛", bits(MAG, MAT_METAL, 0), 0, 0, CLASS_TOOL, 0, CLR_CYAN, 30, 3, 10, 0, 0, 0, 0, 3},  // 221
    {"木のフルート", "フルート", bits(0, MAT_WOOD, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 4, 5, 12, 0, 0, 0, 0, 5},  // 222
    {"魔法のフルート", "フルート", bits(SHOW | MAG | CHG, MAT_WOOD, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 2, 5, 36, 0, 0, 0, 0, 5},  // 223
    {"細工のほどこされたホルン", "ホルン", bits(0, MAT_BONE, 0), 0, 0, CLASS_TOOL, 0, CLR_WHITE, 5, 18, 15, 0, 0, 0, 0, 18},  // 224
    {"吹雪のホルン", "ホルン", bits(SHOW | MAG | CHG, MAT_BONE, 0), 0, 0, CLASS_TOOL, 0, CLR_WHITE, 2, 18, 50, 0, 0, 0, 0, 18},  // 225
    {"炎のホルン", "ホルン", bits(SHOW | MAG | CHG, MAT_BONE, 0), 0, 0, CLASS_TOOL, 0, CLR_WHITE, 2, 18, 50, 0, 0, 0, 0, 18},  // 226
    {"恵みのホルン", "ホルン", bits(SHOW | MAG | CHG, MAT_BONE, 0), 0, 0, CLASS_TOOL, 0, CLR_WHITE, 2, 18, 50, 0, 0, 0, 0, 18},  // 227
    {"木の竪琴", "竪琴", bits(0, MAT_WOOD, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 4, 30, 50, 0, 0, 0, 0, 30},  // 228
    {"魔法の竪琴", "竪琴", bits(SHOW | MAG | CHG, MAT_WOOD, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 2, 30, 50, 0, 0, 0, 0, 30},  // 229
    {"ベル", nullptr, bits(ID, MAT_COPPER, 0), 0, 0, CLASS_TOOL, 0, CLR_YELLOW, 2, 30, 50, 0, 0, 0, 0, 30},  // 230
    {"ラッパ", nullptr, bits(ID, MAT_COPPER, 0), 0, 0, CLASS_TOOL, 0, CLR_YELLOW, 4, 10, 15, 0, 0, 0, 0, 10},  // 231
    {"革の太鼓", "太鼓", bits(0, MAT_LEATHER, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 4, 25, 25, 0, 0, 0, 0, 25},  // 232
    {"地震の太鼓", "太鼓", bits(SHOW | MAG | CHG, MAT_LEATHER, 0), 0, 0, CLASS_TOOL, 0, CLR_BROWN, 2, 25, 25, 0, 0, 0, 0, 25},  // 233
    {"つるはし", nullptr, bits(ID | SHOW | CHG, MAT_IRON, 1), 4, 0, CLASS_TOOL, 0, CLR_CYAN, 20, 100, 50, 6, 3, 0, 0, 100},  // 234
    {"ひっかけ棒", "鉄のフック", bits(SHOW | CHG, MAT_IRON, 0), 14, 0, CLASS_TOOL, 0, CLR_CYAN, 5, 30, 50, 2, 6, 0, 0, 30},  // 235
    {"ユニコーンの角", nullptr, bits(ID | SHOW | CHG, MAT_BONE, 1), 28, 0, CLASS_TOOL, 0, CLR_WHITE, 0, 20, 100, 12, 12, 1, 0, 20},  // 236
    {"祈りの燭台", "燭台", bits(MAG | UNIQ | NOWISH, MAT_GOLD, 0), 0, 0, CLASS_TOOL, 0, CLR_YELLOW, 0, 10, 5000, 0, 0, 0, 0, 10},  // 237
    {"開放のベル", "銀のベル", bits(SHOW | MAG | CHG | UNIQ | NOWISH, MAT_SILVER, 0), 0, 0, CLASS_TOOL, 0, CLR_GRAY, 0, 10, 5000, 0, 0, 0, 0, 10},  // 238
    {"乾し肉", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 1, CLR_RED, 62, 2, 5, 0, 0, 0, 0, 20},  // 239
    {"死体", nullptr, bits(ID, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 1, CLR_BROWN, 0, 0, 5, 0, 0, 0, 0, 0},  // 240
    {"卵", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 1, CLR_WHITE, 90, 1, 9, 0, 0, 0, 0, 80},  // 241
    {"ミートボール", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 1, CLR_BROWN, 0, 1, 5, 0, 0, 0, 0, 5},  // 242
    {"ミートスティック", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 1, CLR_BROWN, 0, 1, 5, 0, 0, 0, 0, 5},  // 243
    {"大きな肉のかたまり", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 20, CLR_BROWN, 0, 400, 50, 0, 0, 0, 0, 2000},  // 244
    {"肉の指輪", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 1, CLR_BROWN, 0, 5, 10, 0, 0, 0, 0, 5},  // 245
    {"灰色ウーズの塊", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 2, CLR_GRAY, 0, 20, 6, 0, 0, 0, 0, 20},  // 246
    {"茶色プリンの塊", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 2, CLR_BROWN, 0, 20, 6, 0, 0, 0, 0, 20},  // 247
    {"緑スライムの塊", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 2, CLR_GREEN, 0, 20, 6, 0, 0, 0, 0, 20},  // 248
    {"黒プリンの塊", nullptr, bits(ID | STK, MAT_FLESH, 0), 0, 0, CLASS_FOOD, 2, CLR_BLACK, 0, 20, 6, 0, 0, 0, 0, 20},  // 249
    {"ワカメ", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_GREEN, 0, 1, 6, 0, 0, 0, 0, 30},  // 250
    {"ユーカリの葉", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_GREEN, 7, 1, 6, 0, 0, 0, 0, 30},  // 251
    {"りんご", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_RED, 19, 2, 7, 0, 0, 0, 0, 50},  // 252
    {"オレンジ", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_ORANGE, 14, 2, 9, 0, 0, 0, 0, 80},  // 253
    {"洋ナシ", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_BRIGHT_GREEN, 14, 2, 7, 0, 0, 0, 0, 50},  // 254
    {"メロン", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_BRIGHT_GREEN, 14, 5, 10, 0, 0, 0, 0, 100},  // 255
    {"バナナ", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_YELLOW, 14, 2, 9, 0, 0, 0, 0, 80},  // 256
    {"にんじん", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_ORANGE, 19, 2, 7, 0, 0, 0, 0, 50},  // 257
    {"トリカブト", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_GREEN, 11, 1, 7, 0, 0, 0, 0, 40},  // 258
    {"にんにく", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_WHITE, 11, 1, 7, 0, 0, 0, 0, 40},  // 259
    {"ねばねばカビ", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_BROWN, 79, 5, 17, 0, 0, 0, 0, 80},  // 260
    {"ロイヤルゼリー", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_YELLOW, 0, 2, 15, 0, 0, 0, 0, 200},  // 261
    {"クリームパイ", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_WHITE, 29, 10, 10, 0, 0, 0, 0, 100},  // 262
    {"キャンディ", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_BROWN, 17, 2, 10, 0, 0, 0, 0, 100},  // 263
    {"占いクッキー", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_YELLOW, 59, 1, 7, 0, 0, 0, 0, 40},  // 264
    {"パンケーキ", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 2, CLR_BROWN, 29, 2, 15, 0, 0, 0, 0, 200},  // 265
    {"レンバス", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 2, CLR_WHITE, 24, 5, 45, 0, 0, 0, 0, 800},  // 266
    {"クラム", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 3, CLR_WHITE, 24, 10, 35, 0, 0, 0, 0, 600},  // 267
    {"食料", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 5, CLR_BROWN, 385, 20, 45, 0, 0, 0, 0, 800},  // 268
    {"Ｋレーション", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_BROWN, 0, 10, 25, 0, 0, 0, 0, 400},  // 269
    {"Ｃレーション", nullptr, bits(ID | STK, MAT_VEGETABLE, 0), 0, 0, CLASS_FOOD, 1, CLR_BROWN, 0, 10, 20, 0, 0, 0, 0, 300},  // 270
    {"缶", nullptr, bits(ID | STK | HARD, MAT_METAL, 0), 0, 0, CLASS_FOOD, 0, CLR_CYAN, 79, 10, 5, 0, 0, 0, 0, 0},  // 271
    {"能力獲得の薬", "ルビー色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_RED, 41, 20, 300, 0, 0, 0, 0, 20},  // 272
    {"能力回復の薬", "ピンク色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BRIGHT_MAGENTA, 61, 20, 100, 0, 0, 0, 0, 20},  // 273
    {"混乱の薬", "オレンジ色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_ORANGE, 41, 20, 100, 0, 0, 0, 0, 20},  // 274
    {"盲目の薬", "黄色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_YELLOW, 39, 20, 150, 0, 0, 0, 0, 20},  // 275
    {"麻痺の薬", "エメラルド色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BRIGHT_GREEN, 41, 20, 300, 0, 0, 0, 0, 20},  // 276
    {"加速の薬", "暗緑色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_GREEN, 41, 20, 200, 0, 0, 0, 0, 20},  // 277
    {"浮遊の薬", "シアン色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_CYAN, 41, 20, 200, 0, 0, 0, 0, 20},  // 278
    {"幻覚の薬", "水色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BRIGHT_CYAN, 39, 20, 100, 0, 0, 0, 0, 20},  // 279
    {"透明の薬", "明るい青色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BRIGHT_BLUE, 39, 20, 150, 0, 0, 0, 0, 20},  // 280
    {"可視の薬", "マゼンダ色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_MAGENTA, 41, 20, 50, 0, 0, 0, 0, 20},  // 281
    {"回復の薬", "赤紫色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_MAGENTA, 56, 20, 100, 0, 0, 0, 0, 20},  // 282
    {"超回復の薬", "暗褐色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BROWN, 46, 20, 100, 0, 0, 0, 0, 20},  // 283
    {"レベルアップの薬", "ミルク色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_WHITE, 19, 20, 300, 0, 0, 0, 0, 20},  // 284
    {"啓蒙の薬", "渦を巻いている薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BROWN, 20, 20, 200, 0, 0, 0, 0, 20},  // 285
    {"怪物を探す薬", "泡だっている薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_WHITE, 39, 20, 150, 0, 0, 0, 0, 20},  // 286
    {"物体を探す薬", "煙がでている薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_GRAY, 41, 20, 150, 0, 0, 0, 0, 20},  // 287
    {"魔力の薬", "曇っている薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_GRAY, 41, 20, 150, 0, 0, 0, 0, 20},  // 288
    {"睡眠の薬", "沸騰している薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_WHITE, 41, 20, 100, 0, 0, 0, 0, 20},  // 289
    {"完全回復の薬", "黒い薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BLACK, 10, 20, 200, 0, 0, 0, 0, 20},  // 290
    {"変化の薬", "金色の薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_YELLOW, 10, 20, 200, 0, 0, 0, 0, 20},  // 291
    {"酔っぱらいの薬", "茶色の薬", bits(STK, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BROWN, 41, 20, 50, 0, 0, 0, 0, 20},  // 292
    {"病気の薬", "発泡している薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_WHITE, 41, 20, 50, 0, 0, 0, 0, 20},  // 293
    {"フルーツジュース", "陰気な色の薬", bits(STK, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BLACK, 41, 20, 50, 0, 0, 0, 0, 20},  // 294
    {"酸の薬", "白い薬", bits(STK | MAG, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_WHITE, 10, 20, 250, 0, 0, 0, 0, 20},  // 295
    {"油", "濃黒の薬", bits(STK, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_BLACK, 29, 20, 250, 0, 0, 0, 0, 20},  // 296
    {"水", "無色の薬", bits(STK, MAT_GLASS, 0), 0, 0, CLASS_POTION, 0, CLR_CYAN, 91, 20, 100, 0, 0, 0, 0, 20},  // 297
    {"鎧に魔法をかける巻物", "『へろへろっす』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 63, 5, 80, 0, 0, 0, 0, 5},  // 298
    {"鎧を破壊する巻物", "『ぱーるあぱっち』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 32, 5, 100, 0, 0, 0, 0, 5},  // 299
    {"怪物を混乱させる巻物", "『せぶんすぎょざー』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 53, 5, 100, 0, 0, 0, 0, 5},  // 300
    {"怪物を怯えさせる巻物", "『びーえすでー』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 35, 5, 100, 0, 0, 0, 0, 5},  // 301
    {"解呪の巻物", "『おろかぶー』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 65, 5, 80, 0, 0, 0, 0, 5},  // 302
    {"武器に魔法をかける巻物", "『あらほらさっさ』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 80, 5, 60, 0, 0, 0, 0, 5},  // 303
    {"怪物を作る巻物", "『りなっくす』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 45, 5, 200, 0, 0, 0, 0, 5},  // 304
    {"怪物を飼いならす巻物", "『げろげーろ』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 15, 5, 200, 0, 0, 0, 0, 5},  // 305
    {"虐殺の巻物", "『ぺったんこぶし』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 18, 5, 300, 0, 0, 0, 0, 5},  // 306
    {"光の巻物", "『ちぇっくめいと』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 90, 5, 50, 0, 0, 0, 0, 5},  // 307
    {"瞬間移動の巻物", "『おーくすだーびー』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 55, 5, 100, 0, 0, 0, 0, 5},  // 308
    {"金貨を探す巻物", "『かねかねかね』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 33, 5, 100, 0, 0, 0, 0, 5},  // 309
    {"食料を探す巻物", "『ぬかみそまる』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 25, 5, 100, 0, 0, 0, 0, 5},  // 310
    {"識別の巻物", "『くっくー』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 180, 5, 20, 0, 0, 0, 0, 5},  // 311
    {"地図の巻物", "『じゃいすと』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 45, 5, 100, 0, 0, 0, 0, 5},  // 312
    {"記憶喪失の巻物", "『まえをみろ』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 35, 5, 200, 0, 0, 0, 0, 5},  // 313
    {"炎の巻物", "『どっくりびんきー』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 30, 5, 100, 0, 0, 0, 0, 5},  // 314
    {"大地の巻物", "『よしのやぎゅどーん』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 20, 5, 200, 0, 0, 0, 0, 5},  // 315
    {"罰の巻物", "『すてーきみゃ』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 15, 5, 300, 0, 0, 0, 0, 5},  // 316
    {"充填の巻物", "『じゃいしょく』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 15, 5, 300, 0, 0, 0, 0, 5},  // 317
    {"悪臭雲の巻物", "『ちゃんぴお～ん』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 15, 5, 300, 0, 0, 0, 0, 5},  // 318
    {nullptr, "『はにゃ～ん』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 319
    {nullptr, "『ぽちっとな』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 320
    {nullptr, "『しびびんしびびん』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 321
    {nullptr, "『うしろをみろ』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 322
    {nullptr, "『ETAOIN SHRDLU』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 323
    {nullptr, "『LOREM IPSUM』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 324
    {nullptr, "『FNORD』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 325
    {nullptr, "『KO BATE』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 326
    {nullptr, "『ABRA KA DABRA』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 327
    {nullptr, "『ASHPD SODALG』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 328
    {nullptr, "『ZLORFIK』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 329
    {nullptr, "『DROMA KUTE LO』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 330
    {nullptr, "『HAPAX LEGOMENON』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 331
    {nullptr, "『EIRIS SAZUN IDISI』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 332
    {nullptr, "『PHOL ENDE WODAN』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 333
    {nullptr, "『GHOTI』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 334
    {nullptr, "『MAPIRO MAHAMA DIROMAT』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 335
    {nullptr, "『VAS CORP BET MANI』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 336
    {nullptr, "『XOR OTA』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 337
    {nullptr, "『STRC PRST SKRZ KRK』と書かれた巻物", bits(STK | MAG, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 0, 5, 100, 0, 0, 0, 0, 5},  // 338
    {"白紙の巻物", "ラベルのない巻物", bits(STK, MAT_PAPER, 0), 0, 0, CLASS_SCROLL, 0, CLR_WHITE, 36, 5, 60, 0, 0, 0, 0, 5},  // 339
    {"穴掘りの魔法書", "羊皮紙の魔法書", bits(MAG, MAT_PAPER, 3), 35, 0, CLASS_SPELLBOOK, 5, CLR_WHITE, 20, 50, 500, 0, 0, 0, 5, 50},  // 340
    {"矢の魔法書", "子牛皮の魔法書", bits(MAG, MAT_LEATHER, 3), 29, 0, CLASS_SPELLBOOK, 2, CLR_BROWN, 44, 50, 200, 0, 0, 0, 2, 50},  // 341
    {"火の玉の魔法書", "ぼろぼろの魔法書", bits(MAG, MAT_PAPER, 3), 29, 0, CLASS_SPELLBOOK, 4, CLR_BROWN, 20, 50, 400, 0, 0, 0, 4, 50},  // 342
    {"冷気の魔法書", "ページの折られた魔法書", bits(MAG, MAT_PAPER, 3), 29, 0, CLASS_SPELLBOOK, 4, CLR_WHITE, 10, 50, 400, 0, 0, 0, 4, 50},  // 343
    {"眠りの魔法書", "まだらの魔法書", bits(MAG, MAT_PAPER, 3), 32, 0, CLASS_SPELLBOOK, 1, CLR_GRAY, 49, 50, 100, 0, 0, 0, 1, 50},  // 344
    {"死の指の魔法書", "よごれた魔法書", bits(MAG, MAT_PAPER, 3), 29, 0, CLASS_SPELLBOOK, 7, CLR_BLACK, 5, 50, 700, 0, 0, 0, 7, 50},  // 345
    {"灯りの魔法書", "布地の魔法書", bits(MAG, MAT_CLOTH, 1), 31, 0, CLASS_SPELLBOOK, 1, CLR_BROWN, 44, 50, 100, 0, 0, 0, 1, 50},  // 346
    {"怪物を探す魔法書", "革表紙の魔法書", bits(MAG, MAT_LEATHER, 1), 31, 0, CLASS_SPELLBOOK, 1, CLR_BROWN, 42, 50, 100, 0, 0, 0, 1, 50},  // 347
    {"回復の魔法書", "白い魔法書", bits(MAG, MAT_PAPER, 2), 30, 0, CLASS_SPELLBOOK, 1, CLR_WHITE, 39, 50, 100, 0, 0, 0, 1, 50},  // 348
    {"開錠の魔法書", "ピンク色の魔法書", bits(MAG, MAT_PAPER, 2), 35, 0, CLASS_SPELLBOOK, 1, CLR_BRIGHT_MAGENTA, 34, 50, 100, 0, 0, 0, 1, 50},  // 349
    {"衝撃の魔法書", "赤い魔法書", bits(MAG, MAT_PAPER, 2), 29, 0, CLASS_SPELLBOOK, 2, CLR_RED, 34, 50, 200, 0, 0, 0, 2, 50},  // 350
    {"混乱の魔法書", "オレンジ色の魔法書", bits(MAG, MAT_PAPER, 2), 32, 0, CLASS_SPELLBOOK, 2, CLR_ORANGE, 30, 50, 200, 0, 0, 0, 2, 50},  // 351
    {"盲目を癒す魔法書", "黄色い魔法書", bits(MAG, MAT_PAPER, 2), 30, 0, CLASS_SPELLBOOK, 2, CLR_YELLOW, 25, 50, 200, 0, 0, 0, 2, 50},  // 352
    {"脱力の魔法書", "ビロードの魔法書", bits(MAG, MAT_CLOTH, 2), 29, 0, CLASS_SPELLBOOK, 2, CLR_MAGENTA, 10, 50, 200, 0, 0, 0, 2, 50},  // 353
    {"牛歩の魔法書", "淡緑色の魔法書", bits(MAG, MAT_PAPER, 2), 32, 0, CLASS_SPELLBOOK, 2, CLR_BRIGHT_GREEN, 30, 50, 200, 0, 0, 0, 2, 50},  // 354
    {"施錠の魔法書", "濃緑色の魔法書", bits(MAG, MAT_PAPER, 2), 35, 0, CLASS_SPELLBOOK, 2, CLR_GREEN, 30, 50, 200, 0, 0, 0, 2, 50},  // 355
    {"怪物を造る魔法書", "青緑色の魔法書", bits(MAG, MAT_PAPER, 1), 33, 0, CLASS_SPELLBOOK, 2, CLR_CYAN, 34, 50, 200, 0, 0, 0, 2, 50},  // 356
    {"食料を探す魔法書", "シアン色の魔法書", bits(MAG, MAT_PAPER, 1), 31, 0, CLASS_SPELLBOOK, 3, CLR_BRIGHT_CYAN, 30, 50, 300, 0, 0, 0, 3, 50},  // 357
    {"恐怖の魔法書", "淡青の魔法書", bits(MAG, MAT_PAPER, 1), 32, 0, CLASS_SPELLBOOK, 3, CLR_BRIGHT_BLUE, 25, 50, 300, 0, 0, 0, 3, 50},  // 358
    {"千里眼の魔法書", "濃青の魔法書", bits(MAG, MAT_PAPER, 1), 31, 0, CLASS_SPELLBOOK, 3, CLR_BLUE, 15, 50, 300, 0, 0, 0, 3, 50},  // 359
    {"病気を癒す魔法書", "藍色の魔法書", bits(MAG, MAT_PAPER, 1), 30, 0, CLASS_SPELLBOOK, 3, CLR_BLUE, 32, 50, 300, 0, 0, 0, 3, 50},  // 360
    {"魅了の魔法書", "マゼンダ色の魔法書", bits(MAG, MAT_PAPER, 2), 32, 0, CLASS_SPELLBOOK, 3, CLR_MAGENTA, 20, 50, 300, 0, 0, 0, 3, 50},  // 361
    {"速攻の魔法書", "紫色の魔法書", bits(MAG, MAT_PAPER, 1), 34, 0, CLASS_SPELLBOOK, 3, CLR_MAGENTA, 33, 50, 300, 0, 0, 0, 3, 50},  // 362
    {"霊感の魔法書", "スミレ色の魔法書", bits(MAG, MAT_PAPER, 1), 31, 0, CLASS_SPELLBOOK, 3, CLR_BRIGHT_MAGENTA, 20, 50, 300, 0, 0, 0, 3, 50},  // 363
    {"浮遊の魔法書", "黄褐色の魔法書", bits(MAG, MAT_PAPER, 1), 34, 0, CLASS_SPELLBOOK, 4, CLR_BROWN, 20, 50, 400, 0, 0, 0, 4, 50},  // 364
    {"超回復の魔法書", "ラシャの魔法書", bits(MAG, MAT_CLOTH, 2), 30, 0, CLASS_SPELLBOOK, 3, CLR_GREEN, 18, 50, 300, 0, 0, 0, 3, 50},  // 365
    {"能力回復の魔法書", "淡茶色の魔法書", bits(MAG, MAT_PAPER, 1), 30, 0, CLASS_SPELLBOOK, 4, CLR_BROWN, 25, 50, 400, 0, 0, 0, 4, 50},  // 366
    {"透明の魔法書", "濃茶色の魔法書", bits(MAG, MAT_PAPER, 1), 34, 0, CLASS_SPELLBOOK, 4, CLR_BROWN, 25, 50, 400, 0, 0, 0, 4, 50},  // 367
    {"宝を探す魔法書", "灰色の魔法書", bits(MAG, MAT_PAPER, 1), 31, 0, CLASS_SPELLBOOK, 4, CLR_GRAY, 20, 50, 400, 0, 0, 0, 4, 50},  // 368
    {"解呪の魔法書", "くしゃくしゃの魔法書", bits(MAG, MAT_PAPER, 1), 33, 0, CLASS_SPELLBOOK, 3, CLR_GRAY, 25, 50, 300, 0, 0, 0, 3, 50},  // 369
    {"地図の魔法書", "ほこりっぽい魔法書", bits(MAG, MAT_PAPER, 1), 31, 0, CLASS_SPELLBOOK, 5, CLR_GRAY, 18, 50, 500, 0, 0, 0, 5, 50},  // 370
    {"識別の魔法書", "青銅の魔法書", bits(MAG | HARD, MAT_COPPER, 1), 31, 0, CLASS_SPELLBOOK, 3, CLR_YELLOW, 20, 50, 300, 0, 0, 0, 3, 50},  // 371
    {"蘇生の魔法書", "銅の魔法書", bits(MAG | HARD, MAT_COPPER, 2), 30, 0, CLASS_SPELLBOOK, 5, CLR_YELLOW, 25, 50, 500, 0, 0, 0, 5, 50},  // 372
    {"変化の魔法書", "銀の魔法書", bits(MAG | HARD, MAT_SILVER, 2), 35, 0, CLASS_SPELLBOOK, 6, CLR_GRAY, 10, 50, 600, 0, 0, 0, 6, 50},  // 373
    {"瞬間移動の魔法書", "金の魔法書", bits(MAG | HARD, MAT_GOLD, 2), 34, 0, CLASS_SPELLBOOK, 6, CLR_YELLOW, 15, 50, 600, 0, 0, 0, 6, 50},  // 374
    {"造魔の魔法書", "きらびやかな魔法書", bits(MAG, MAT_PAPER, 1), 33, 0, CLASS_SPELLBOOK, 6, CLR_BRIGHT_MAGENTA, 18, 50, 600, 0, 0, 0, 6, 50},  // 375
    {"無力化の魔法書", "輝く魔法書", bits(MAG, MAT_PAPER, 2), 33, 0, CLASS_SPELLBOOK, 7, CLR_WHITE, 15, 50, 700, 0, 0, 0, 7, 50},  // 376
    {"守りの魔法書", "鉛色の魔法書", bits(MAG, MAT_PAPER, 1), 33, 0, CLASS_SPELLBOOK, 1, CLR_GRAY, 18, 50, 100, 0, 0, 0, 1, 50},  // 377
    {"跳躍の魔法書", "薄い色の魔法書", bits(MAG, MAT_PAPER, 2), 34, 0, CLASS_SPELLBOOK, 1, CLR_WHITE, 20, 50, 100, 0, 0, 0, 1, 50},  // 378
    {"軟化の魔法書", "濃い色の魔法書", bits(MAG, MAT_PAPER, 2), 35, 0, CLASS_SPELLBOOK, 1, CLR_BLACK, 15, 50, 100, 0, 0, 0, 1, 50},  // 379
    {"白紙の魔法書", "真っ白な魔法書", bits(0, MAT_PAPER, 1), 0, 0, CLASS_SPELLBOOK, 0, CLR_WHITE, 18, 50, 0, 0, 0, 0, 0, 50},  // 380
    {"小説", "ペーパーバックの魔法書", bits(0, MAT_PAPER, 1), 0, 0, CLASS_SPELLBOOK, 0, CLR_WHITE, 0, 50, 20, 0, 0, 0, 0, 50},  // 381
    {"死者の書", "パピルスの魔法書", bits(MAG | UNIQ | NOWISH, MAT_PAPER, 1), 0, 0, CLASS_SPELLBOOK, 7, CLR_BROWN, 0, 50, 700, 0, 0, 0, 7, 50},  // 382
    {"灯りの杖", "ガラスの杖", bits(SHOW | MAG | CHG | HARD, MAT_GLASS, 1), 0, 0, CLASS_WAND, 0, CLR_BRIGHT_CYAN, 94, 7, 100, 0, 0, 0, 0, 7},  // 383
    {"扉探索の杖", "バルサの杖", bits(SHOW | MAG | CHG, MAT_WOOD, 1), 0, 0, CLASS_WAND, 0, CLR_BROWN, 49, 7, 150, 0, 0, 0, 0, 7},  // 384
    {"啓蒙の杖", "水晶の杖", bits(SHOW | MAG | CHG | HARD, MAT_GLASS, 1), 0, 0, CLASS_WAND, 0, CLR_BRIGHT_CYAN, 15, 7, 150, 0, 0, 0, 0, 7},  // 385
    {"怪物を造る杖", "楓の杖", bits(SHOW | MAG | CHG, MAT_WOOD, 1), 0, 0, CLASS_WAND, 0, CLR_BROWN, 49, 7, 200, 0, 0, 0, 0, 7},  // 386
    {"願いの杖", "松の杖", bits(SHOW | MAG | CHG, MAT_WOOD, 1), 0, 0, CLASS_WAND, 0, CLR_BROWN, 5, 7, 500, 0, 0, 0, 0, 7},  // 387
    {"単なる杖", "樫の杖", bits(SHOW | MAG | CHG, MAT_WOOD, 2), 0, 0, CLASS_WAND, 0, CLR_BROWN, 25, 7, 100, 0, 0, 0, 0, 7},  // 388
    {"衝撃の杖", "黒檀の杖", bits(SHOW | MAG | CHG, MAT_WOOD, 2), 0, 0, CLASS_WAND, 0, CLR_BROWN, 74, 7, 150, 0, 0, 0, 0, 7},  // 389
    {"透明化の杖", "大理石の杖", bits(SHOW | MAG | CHG | HARD, MAT_STONE, 2), 0, 0, CLASS_WAND, 0, CLR_GRAY, 45, 7, 150, 0, 0, 0, 0, 7},  // 390
    {"減速の杖", "ブリキの杖", bits(SHOW | MAG | CHG | HARD, MAT_METAL, 2), 0, 0, CLASS_WAND, 0, CLR_CYAN, 50, 7, 150, 0, 0, 0, 0, 7},  // 391
    {"加速の杖", "真鍮の杖", bits(SHOW | MAG | CHG | HARD, MAT_COPPER, 2), 0, 0, CLASS_WAND, 0, CLR_YELLOW, 50, 7, 150, 0, 0, 0, 0, 7},  // 392
    {"蘇生の杖", "銅の杖", bits(SHOW | MAG | CHG | HARD, MAT_COPPER, 2), 0, 0, CLASS_WAND, 0, CLR_YELLOW, 50, 7, 150, 0, 0, 0, 0, 7},  // 393
    {"変化の杖", "銀の杖", bits(SHOW | MAG | CHG | HARD, MAT_SILVER, 2), 0, 0, CLASS_WAND, 0, CLR_GRAY, 45, 7, 200, 0, 0, 0, 0, 7},  // 394
    {"無力化の杖", "プラチナの杖", bits(SHOW | MAG | CHG | HARD, MAT_PLATINUM, 2), 0, 0, CLASS_WAND, 0, CLR_WHITE, 45, 7, 200, 0, 0, 0, 0, 7},  // 395
    {"瞬間移動の杖", "イリジウムの杖", bits(SHOW | MAG | CHG | HARD, MAT_METAL, 2), 0, 0, CLASS_WAND, 0, CLR_CYAN, 45, 7, 200, 0, 0, 0, 0, 7},  // 396
    {"開錠の杖", "亜鉛の杖", bits(SHOW | MAG | CHG | HARD, MAT_METAL, 2), 0, 0, CLASS_WAND, 0, CLR_CYAN, 25, 7, 150, 0, 0, 0, 0, 7},  // 397
    {"施錠の杖", "アルミニウムの杖", bits(SHOW | MAG | CHG | HARD, MAT_METAL, 2), 0, 0, CLASS_WAND, 0, CLR_CYAN, 25, 7, 150, 0, 0, 0, 0, 7},  // 398
    {"探査する杖", "ウラニウムの杖", bits(SHOW | MAG | CHG | HARD, MAT_METAL, 2), 0, 0, CLASS_WAND, 0, CLR_CYAN, 30, 7, 150, 0, 0, 0, 0, 7},  // 399
    {"穴掘りの杖", "鉄の杖", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 3), 0, 0, CLASS_WAND, 0, CLR_CYAN, 54, 7, 150, 0, 0, 0, 0, 7},  // 400
    {"矢の杖", "鋼鉄の杖", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 3), 0, 0, CLASS_WAND, 0, CLR_CYAN, 50, 7, 150, 0, 0, 0, 0, 7},  // 401
    {"炎の杖", "六角形の杖", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 3), 0, 0, CLASS_WAND, 0, CLR_CYAN, 40, 7, 175, 0, 0, 0, 0, 7},  // 402
    {"吹雪の杖", "短い杖", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 3), 0, 0, CLASS_WAND, 0, CLR_CYAN, 40, 7, 175, 0, 0, 0, 0, 7},  // 403
    {"眠りの杖", "ルーン文字の書かれた杖", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 3), 0, 0, CLASS_WAND, 0, CLR_CYAN, 50, 7, 175, 0, 0, 0, 0, 7},  // 404
    {"死の杖", "長い杖", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 3), 0, 0, CLASS_WAND, 0, CLR_CYAN, 5, 7, 500, 0, 0, 0, 0, 7},  // 405
    {"雷の杖", "曲った杖", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 3), 0, 0, CLASS_WAND, 0, CLR_CYAN, 40, 7, 175, 0, 0, 0, 0, 7},  // 406
    {nullptr, "二叉の杖", bits(SHOW | MAG | CHG, MAT_WOOD, 2), 0, 0, CLASS_WAND, 0, CLR_BROWN, 0, 7, 150, 0, 0, 0, 0, 7},  // 407
    {nullptr, "くさびの打ちつけられた杖", bits(SHOW | MAG | CHG | HARD, MAT_IRON, 2), 0, 0, CLASS_WAND, 0, CLR_CYAN, 0, 7, 150, 0, 0, 0, 0, 7},  // 408
    {nullptr, "宝石が埋められた杖", bits(SHOW | MAG | CHG | HARD, MAT_GEMSTONE, 2), 0, 0, CLASS_WAND, 0, CLR_RED, 0, 7, 150, 0, 0, 0, 0, 7},  // 409
    {"金貨", nullptr, bits(STK, MAT_GOLD, 0), 0, 0, CLASS_COIN, 0, CLR_YELLOW, 1000, 1, 1, 0, 0, 0, 0, 1},  // 410
    {"ディリジウムの結晶", "白い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_WHITE, 7, 1, 4500, 3, 3, 0, 0, 1},  // 411
    {"ダイヤモンド", "白い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_WHITE, 7, 1, 4000, 3, 3, 0, 0, 1},  // 412
    {"ルビー", "赤い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_RED, 7, 1, 3500, 3, 3, 0, 0, 1},  // 413
    {"橙水晶", "橙色の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_ORANGE, 7, 1, 3250, 3, 3, 0, 0, 1},  // 414
    {"サファイア", "青い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_BLUE, 7, 1, 3000, 3, 3, 0, 0, 1},  // 415
    {"黒オパール", "黒い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_BLACK, 8, 1, 2500, 3, 3, 0, 0, 1},  // 416
    {"エメラルド", "緑の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_GREEN, 8, 1, 2500, 3, 3, 0, 0, 1},  // 417
    {"トルコ石", "緑の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_GREEN, 8, 1, 2000, 3, 3, 0, 0, 1},  // 418
    {"黄水晶", "黄色い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_YELLOW, 8, 1, 1500, 3, 3, 0, 0, 1},  // 419
    {"アクアマリン", "緑の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_GREEN, 8, 1, 1500, 3, 3, 0, 0, 1},  // 420
    {"琥珀", "茶褐色の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_BROWN, 8, 1, 1000, 3, 3, 0, 0, 1},  // 421
    {"トパーズ", "茶褐色の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_BROWN, 8, 1, 900, 3, 3, 0, 0, 1},  // 422
    {"黒玉", "黒い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_BLACK, 8, 1, 850, 3, 3, 0, 0, 1},  // 423
    {"オパール", "白い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_WHITE, 8, 1, 800, 3, 3, 0, 0, 1},  // 424
    {"金緑石", "黄色い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_YELLOW, 8, 1, 700, 3, 3, 0, 0, 1},  // 425
    {"ガーネット", "赤い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_RED, 8, 1, 700, 3, 3, 0, 0, 1},  // 426
    {"アメジスト", "紫の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_MAGENTA, 8, 1, 600, 3, 3, 0, 0, 1},  // 427
    {"ジャスパー", "赤い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_RED, 8, 1, 500, 3, 3, 0, 0, 1},  // 428
    {"フルオライト", "紫の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_MAGENTA, 8, 1, 400, 3, 3, 0, 0, 1},  // 429
    {"黒燿石", "黒い石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_BLACK, 8, 1, 200, 3, 3, 0, 0, 1},  // 430
    {"めのう", "橙色の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_ORANGE, 8, 1, 200, 3, 3, 0, 0, 1},  // 431
    {"ひすい", "緑の石", bits(STK | HARD, MAT_GEMSTONE, 0), -22, 0, CLASS_GEM, 0, CLR_GREEN, 8, 1, 300, 3, 3, 0, 0, 1},  // 432
    {"白いガラス", "白い石", bits(STK | HARD, MAT_GLASS, 0), -22, 0, CLASS_GEM, 0, CLR_WHITE, 77, 1, 0, 6, 6, 0, 0, 1},  // 433
    {"青いガラス", "青い石", bits(STK | HARD, MAT_GLASS, 0), -22, 0, CLASS_GEM, 0, CLR_BLUE, 77, 1, 0, 6, 6, 0, 0, 1},  // 434
    {"赤いガラス", "赤い石", bits(STK | HARD, MAT_GLASS, 0), -22, 0, CLASS_GEM, 0, CLR_RED, 77, 1, 0, 6, 6, 0, 0, 1},  // 435
    {"茶褐色のガラス", "茶褐色の石", bits(STK | HARD, MAT_GLASS, 0), -22, 0, CLASS_GEM, 0, CLR_BROWN, 77, 1, 0, 6, 6, 0, 0, 1},  // 436
    {"橙色のガラス", "橙色の石", bits(STK | HARD, MAT_GLASS, 0), -22, 0, CLASS_GEM, 0, CLR_ORANGE, 77, 1, 0, 6, 6, 0, 0, 1},  // 437
    {"黄色のガラス", "黄色い石", bits(STK | HARD, MAT_GLASS, 0), -22, 0, CLASS_GEM, 0, CLR_YELLOW, 77, 1, 0, 6, 6, 0, 0, 1},  // 438
    {"黒色のガラス", "黒い石", bits(STK | HARD, MAT_GLASS, 0), -22, 0, CLASS_GEM, 0, CLR_BLACK, 77, 1, 0, 6, 6, 0, 0, 1},  // 439
    {"緑のガラス", "緑の石", bits(STK | HARD, MAT_GLASS, 0), -22, 0, CLASS_GEM, 0, CLR_GREEN, 77, 1, 0, 6, 6, 0, 0, 1},  // 440
    {"紫のガラス", "紫の石", bits(STK | HARD, MAT_GLASS, 0), -22, 0, CLASS_GEM, 0, CLR_MAGENTA, 77, 1, 0, 6, 6, 0, 0, 1},  // 441
    {"幸せの石", "灰色の宝石", bits(STK | MAG | HARD, MAT_STONE, 0), -22, 0, CLASS_GEM, 0, CLR_GRAY, 10, 10, 60, 3, 3, 0, 0, 10},  // 442
    {"重し", "灰色の宝石", bits(STK | MAG | HARD, MAT_STONE, 0), -22, 0, CLASS_GEM, 0, CLR_GRAY, 10, 500, 1, 3, 3, 0, 0, 500},  // 443
    {"試金石", "灰色の宝石", bits(STK | HARD, MAT_STONE, 0), -22, 0, CLASS_GEM, 0, CLR_GRAY, 8, 10, 45, 3, 3, 0, 0, 10},  // 444
    {"火打ち石", "灰色の宝石", bits(STK | HARD, MAT_STONE, 0), -22, 0, CLASS_GEM, 0, CLR_GRAY, 8, 10, 1, 3, 3, 0, 0, 10},  // 445
    {"石", nullptr, bits(ID | STK | HARD, MAT_STONE, 0), -22, 0, CLASS_GEM, 0, CLR_GRAY, 100, 10, 0, 3, 3, 0, 0, 10},  // 446
    {"岩", nullptr, bits(ID | BULK | HARD, MAT_STONE, 0), 0, 0, CLASS_ROCK, 0, CLR_GRAY, 100, 6000, 0, 20, 20, 0, 0, 2000},  // 447
    {"像", nullptr, bits(ID | BULK | HARD, MAT_STONE, 0), 0, 0, CLASS_ROCK, 0, CLR_WHITE, 900, 2500, 0, 20, 20, 0, 0, 2500},  // 448
    {"重い鉄球", nullptr, bits(ID | BULK | HARD, MAT_IRON, 0), 0, 0, CLASS_BALL, 0, CLR_CYAN, 1000, 480, 10, 25, 25, 0, 0, 200},  // 449
    {"鉄の鎖", nullptr, bits(ID | BULK | HARD, MAT_IRON, 0), 0, 0, CLASS_CHAIN, 0, CLR_CYAN, 1000, 120, 0, 4, 4, 0, 0, 200},  // 450
    {"盲目の毒液", "毒液のしぶき", bits(STK | NOWISH, MAT_LIQUID, 0), 0, 0, CLASS_VENOM, 0, CLR_BLACK, 500, 1, 0, 0, 0, 0, 0, 1},  // 451
    {"酸の毒液", "毒液のしぶき", bits(STK | NOWISH, MAT_LIQUID, 0), 0, 0, CLASS_VENOM, 0, CLR_BLACK, 500, 1, 0, 6, 6, 0, 0, 1},  // 452
};
