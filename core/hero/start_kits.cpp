// The starting kits. The rows are constant: the hero start copies a list
// before it changes counts or kinds, so a second game in the same process
// starts from the same rows as the first.
#include "core/hero/start_kits.h"

#include "core/objects/objects.h"

namespace {

constexpr std::int8_t made = start_as_made;
constexpr std::uint8_t unc = start_uncursed;
constexpr std::uint8_t bls = start_blessed;
constexpr std::uint8_t any = start_bless_as_made;

constexpr std::int8_t WEAPON = CLASS_WEAPON, ARMOR = CLASS_ARMOR, RING = CLASS_RING,
                      TOOL = CLASS_TOOL, FOOD = CLASS_FOOD, POTION = CLASS_POTION,
                      SCROLL = CLASS_SCROLL, SPBOOK = CLASS_SPELLBOOK, WAND = CLASS_WAND,
                      COIN = CLASS_COIN, GEM = CLASS_GEM;

constexpr start_item end_of_list = {0, 0, 0, 0, 0};

// kind, enchantment, class, count, blessing
constexpr start_item archeologist[] = {
    {64, 2, WEAPON, 1, any},        // 鞭
    {114, 0, ARMOR, 1, any},        // 革の服
    {74, 0, ARMOR, 1, any},         // フィドーラ
    {268, 0, FOOD, 3, unc},         // 食料
    {234, made, TOOL, 1, any},      // つるはし
    {213, made, TOOL, 1, any},      // 缶詰作成道具
    {444, 0, GEM, 1, unc},          // 試金石
    {192, 0, TOOL, 1, unc},         // 袋
    end_of_list,
};

constexpr start_item barbarian[] = {
    {38, 0, WEAPON, 1, any},        // 両手剣
    {27, 0, WEAPON, 1, any},        // 斧
    {111, 0, ARMOR, 1, any},        // 鉄環の鎧
    {268, 0, FOOD, 1, unc},         // 食料
    end_of_list,
};

constexpr start_item caveman[] = {
    {59, 1, WEAPON, 1, any},        // こん棒
    {69, 2, WEAPON, 1, any},        // スリング
    {445, 0, GEM, 15, any},         // 火打ち石
    {446, 0, GEM, 3, unc},          // 石
    {113, 0, ARMOR, 1, any},        // 革鎧
    end_of_list,
};

constexpr start_item healer[] = {
    {22, 0, WEAPON, 1, any},        // メス
    {136, 1, ARMOR, 1, any},        // 革の手袋
    {212, 0, TOOL, 1, unc},         // 聴診器
    {282, 0, POTION, 4, any},       // 回復の薬
    {283, 0, POTION, 4, any},       // 超回復の薬
    {404, made, WAND, 1, any},      // 眠りの杖
    {348, 0, SPBOOK, 1, bls},       // 回復の魔法書
    {365, 0, SPBOOK, 1, bls},       // 超回復の魔法書
    {379, 0, SPBOOK, 1, bls},       // 軟化の魔法書
    {252, 0, FOOD, 5, unc},         // りんご
    end_of_list,
};

constexpr start_item knight[] = {
    {37, 1, WEAPON, 1, any},        // 長剣
    {46, 1, WEAPON, 1, any},        // ランス
    {111, 1, ARMOR, 1, any},        // 鉄環の鎧
    {78, 0, ARMOR, 1, any},         // 兜
    {129, 0, ARMOR, 1, any},        // 小さな盾
    {136, 0, ARMOR, 1, any},        // 革の手袋
    {252, 0, FOOD, 10, unc},        // りんご
    {257, 0, FOOD, 10, unc},        // にんじん
    end_of_list,
};

constexpr start_item monk[] = {
    {136, 2, ARMOR, 1, any},        // 革の手袋
    {122, 1, ARMOR, 1, any},        // ローブ
    {0, made, SPBOOK, 1, bls},
    {0, made, SCROLL, 1, any},
    {282, 0, POTION, 3, any},       // 回復の薬
    {268, 0, FOOD, 3, unc},         // 食料
    {252, 0, FOOD, 5, any},         // りんご
    {253, 0, FOOD, 5, any},         // オレンジ
    {264, 0, FOOD, 3, any},         // 占いクッキー
    end_of_list,
};

constexpr start_item priest[] = {
    {56, 1, WEAPON, 1, bls},        // メイス
    {122, 0, ARMOR, 1, any},        // ローブ
    {129, 0, ARMOR, 1, any},        // 小さな盾
    {297, 0, POTION, 4, bls},       // 水
    {259, 0, FOOD, 1, unc},         // にんにく
    {258, 0, FOOD, 1, unc},         // トリカブト
    {0, made, SPBOOK, 2, any},
    end_of_list,
};

constexpr start_item ranger[] = {
    {17, 1, WEAPON, 1, any},        // 短剣
    {65, 1, WEAPON, 1, any},        // 弓
    {1, 2, WEAPON, 50, any},        // 矢
    {1, 0, WEAPON, 30, any},        // 矢
    {128, 2, ARMOR, 1, any},        // 幻影のクローク
    {267, 0, FOOD, 4, unc},         // クラム
    end_of_list,
};

constexpr start_item rogue[] = {
    {29, 0, WEAPON, 1, any},        // 小剣
    {17, 0, WEAPON, 10, unc},       // 短剣
    {113, 1, ARMOR, 1, any},        // 革鎧
    {293, 0, POTION, 1, unc},       // 病気の薬
    {197, 0, TOOL, 1, unc},         // 鍵開け器具
    {192, 0, TOOL, 1, unc},         // 袋
    end_of_list,
};

constexpr start_item samurai[] = {
    {39, 0, WEAPON, 1, any},        // 刀
    {29, 0, WEAPON, 1, any},        // 小剣
    {68, 0, WEAPON, 1, any},        // 和弓
    {5, 0, WEAPON, 25, any},        // 竹矢
    {103, 0, ARMOR, 1, any},        // 鉄片の鎧
    end_of_list,
};

constexpr start_item tourist[] = {
    {7, 2, WEAPON, 25, any},        // 投げ矢
    {0, made, FOOD, 10, unc},
    {283, 0, POTION, 2, any},       // 超回復の薬
    {312, 0, SCROLL, 4, any},       // 地図の巻物
    {115, 0, ARMOR, 1, any},        // アロハシャツ
    {204, made, TOOL, 1, unc},      // 高価なカメラ
    {198, 0, TOOL, 1, unc},         // クレジットカード
    end_of_list,
};

constexpr start_item valkyrie[] = {
    {37, 1, WEAPON, 1, any},        // 長剣
    {17, 0, WEAPON, 1, any},        // 短剣
    {129, 3, ARMOR, 1, any},        // 小さな盾
    {268, 0, FOOD, 1, unc},         // 食料
    end_of_list,
};

constexpr start_item wizard[] = {
    {61, 1, WEAPON, 1, bls},        // 六尺棒
    {127, 0, ARMOR, 1, any},        // 魔法を防ぐクローク
    {0, made, WAND, 1, any},
    {0, made, RING, 2, any},
    {0, made, POTION, 3, any},
    {0, made, SCROLL, 3, any},
    {350, 0, SPBOOK, 1, bls},       // 衝撃の魔法書
    {0, made, SPBOOK, 1, any},
    end_of_list,
};

// By male species, 327 first.
constexpr const start_item* role_lists[] = {
    archeologist, barbarian, caveman, healer, knight, monk, priest,
    ranger, rogue, samurai, tourist, valkyrie, wizard,
};
// The two roles with a female species (330, 335) share the male list; the
// table is read by the male species only.
constexpr int role_species[] = {327, 328, 329, 331, 332, 333, 334, 336, 337, 338, 339, 340, 341};

constexpr start_item extras[start_extra_count][2] = {
    {{214, 0, TOOL, 1, unc}, end_of_list},      // 缶切り
    {{217, made, TOOL, 1, unc}, end_of_list},   // 魔法のマーカ
    {{202, 1, TOOL, 1, unc}, end_of_list},      // オイルランプ
    {{208, 0, TOOL, 1, unc}, end_of_list},      // 目隠し
    {{222, 0, TOOL, 1, unc}, end_of_list},      // 木のフルート
    {{0, made, FOOD, 2, unc}, end_of_list},
    {{211, 0, TOOL, 1, unc}, end_of_list},      // 紐
    {{209, 0, TOOL, 1, unc}, end_of_list},      // タオル
    {{387, 3, WAND, 1, unc}, end_of_list},      // 願いの杖
    {{410, 0, COIN, 1, unc}, end_of_list},      // 金貨
};

struct race_swap {
    std::int16_t race, given, used;
};

constexpr int elf = 260, orc = 71, dwarf = 43, gnome = 162;

constexpr race_swap race_swaps[] = {
    {elf, 17, 18}, {elf, 10, 11}, {elf, 29, 30}, {elf, 65, 66},
    {elf, 1, 2}, {elf, 78, 71}, {elf, 128, 118}, {elf, 267, 266},
    {orc, 17, 19}, {orc, 10, 12}, {orc, 29, 31}, {orc, 65, 67},
    {orc, 1, 3}, {orc, 78, 72}, {orc, 129, 132}, {orc, 111, 112},
    {orc, 107, 108}, {orc, 267, 239}, {orc, 266, 239},
    {dwarf, 10, 13}, {dwarf, 29, 32}, {dwarf, 78, 73}, {dwarf, 266, 267},
    {gnome, 65, 70}, {gnome, 1, 6},
};

} // namespace

const std::int16_t monk_spellbooks[monk_spellbook_count] = {348, 377, 344};
const std::int16_t elven_instruments[elven_instrument_count] = {222, 224, 228, 230, 231, 232};

const start_item* role_start_list(int male_species)
{
    static_assert(sizeof role_lists / sizeof role_lists[0] == sizeof role_species / sizeof role_species[0]);
    for (unsigned i = 0; i < sizeof role_species / sizeof role_species[0]; ++i)
        if (role_species[i] == male_species)
            return role_lists[i];
    return nullptr;
}

const start_item* extra_start_list(int extra)
{
    if (extra < 0 || extra >= start_extra_count)
        return nullptr;
    return extras[extra];
}

int race_substitute(int race_species, int kind)
{
    for (const race_swap& s : race_swaps)
        if (s.race == race_species && s.given == kind)
            return s.used;
    return kind;
}
