// Hiding and its end: a mimic's disguise given up, hiders hiding again
// under objects, in water or on the ceiling, the hero let go by whatever held
// or engulfed him, and the reactions tied to those moments (a shriek, a
// gaze, a smell the hero notices).
#include "core/monsters/monster_hiding.h"

#include <cstring>

#include "core/combat/combat.h"
#include "core/display/display.h"
#include "core/display/symbols.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/hero/attributes.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/trap_list.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"

namespace {

// The healing spellbooks whose light makes a posing mimic look brighter.

// Whether the disguise stands in the way of sight: a boulder, or furniture
// that is stone, a wall, a closed door or a tree.
bool disguise_blocks_sight(const monst* m)
{
    // Among object disguises just the boulder hides what lies behind it; a mimic posing as any
    // other object leaves the line of sight open.
    if (m->m_ap_type == disguise_object)
        return m->disguise == KIND_BOULDER;
    if (m->m_ap_type != disguise_furniture)
        return false;
    const auto symbol = static_cast<int>(m->disguise);
    // The comparison takes every symbol numbered up to S_trwall as blocking, so it depends on the
    // order of the symbol numbers: a see-through symbol placed in that range would count as a
    // wall.
    return symbol <= S_trwall || symbol == S_vcdoor || symbol == S_hcdoor || symbol == S_tree;
}

// The hero's resistance is asked of his properties, a monster's of two bit sets joined together:
// what its species has by birth and what its worn items lend it.
bool resists_stoning(const monst* m)
{
    if (m == &hero_monst)
        return prop_in_force(prop_stoning_resistance);
    return ((m->data->sp_resists | m->worn_resists) & res_stoning) != 0;
}

// A lone cockatrice corpse is no cover for one it would turn to stone.
bool cover_would_petrify(const obj* pile, const monst* m)
{
    // The corpse must be the only object on the square: with anything else in the pile the answer
    // is false and the pile serves as cover. A null pile also gives false, so the caller has to
    // test for an empty square itself.
    return pile && !pile->nexthere && pile->otyp == KIND_CORPSE
        && (pile->species == PM_COCKATRICE || pile->species == PM_CHICKATRICE)
        && !resists_stoning(m);
}

// A null trap is no pit. In rehide_monster a monster flagged as trapped on a square without a trap
// therefore may not hide, while try_conceal_monster tests the pointer first and lets it.
bool trap_is_pit(const trap* t)
{
    return t && is_pit_kind(t->kind);
}

// How the hero is told of a smell.
enum class smell_voice { plain, hero };

// A matching row ends the search in smell_monster even when its message is null. The white unicorn
// thus smells of nothing, though its class would otherwise give the stable smell.
struct named_smell {
    const char* name;
    const char* message;            // null: smells of nothing worth telling
    smell_voice voice;
};
// Names rather than rows: a lycanthrope smells the same in both its forms.
constexpr named_smell named_smells[] = {
    {"ジャッカル人間", "動物のねぐらを思い出すようなにおいがした．", smell_voice::plain},
    {"狼人間", "動物のねぐらを思い出すようなにおいがした．", smell_voice::plain},
    {"ねずみ人間", "動物のねぐらを思い出すようなにおいがした．", smell_voice::plain},
    {"アウルベア", "動物のねぐらを思い出すようなにおいがした．", smell_voice::plain},
    {"ロゼ", "牛のようなにおいに気付いた．", smell_voice::hero},
    {"ミノタウロス", "牛のようなにおいに気付いた．", smell_voice::hero},
    {"白ユニコーン", nullptr, smell_voice::plain},
    {"灰色ユニコーン", nullptr, smell_voice::plain},
    {"黒ユニコーン", nullptr, smell_voice::plain},
    {"角のある悪魔", nullptr, smell_voice::plain},
    {"バルログ", nullptr, smell_voice::plain},
    {"イーノグ", nullptr, smell_voice::plain},
    {"オーケス", nullptr, smell_voice::plain},
    {"ディスペータ", nullptr, smell_voice::plain},
    {"アスモデウス", nullptr, smell_voice::plain},
    {"クラゲ", nullptr, smell_voice::plain},
    {"蒸気の渦", "蒸気のにおいがした．", smell_voice::plain},
    {"シュリーカー", "きのこのにおいがした．", smell_voice::plain},
    {"紫キノコ", "きのこのにおいがした．", smell_voice::plain},
    {"緑スライム", "悪臭がした．", smell_voice::plain},
    {"野蛮人", "体臭のようなにおいがした．", smell_voice::plain},
    {"洞窟人", "体臭のようなにおいがした．", smell_voice::plain},
    {"ネアンデルタール人", "体臭のようなにおいがした．", smell_voice::plain},
};

// The fallback by class, read after the named rows and after the orc and unicorn cases. A species
// that needs its own smell, or none, belongs in named_smells, which is searched first.
struct class_smell {
    int monster_class;
    const char* message;
    smell_voice voice;
};
constexpr class_smell class_smells[] = {
    {4, "犬のにおいに気付いた．", smell_voice::hero},
    {30, "ドラゴンのにおいがする！", smell_voice::plain},
    {S_fungus, "何か苔のようなにおいがする．", smell_voice::plain},
    {S_zombie, "腐った肉のにおいがした．", smell_voice::plain},
    {S_eel, "魚のにおいがした．", smell_voice::plain},
};

// The text is passed as an argument and not as the format, so a per cent sign in a table message
// would be printed as it stands.
void tell_smell(const char* message, smell_voice voice)
{
    if (voice == smell_voice::hero)
        msg_you("%s", message);
    else
        msg_plain("%s", message);
}

// While polymorphed the hero is judged by the flags of his present form and his race does not
// count: an orc turned into something else gets the stench message, and any hero in orc form the
// pleasant one.
bool hero_is_orc()
{
    if (hero_is_polymorphed())
        return hero_monst.data && (hero_monst.data->sp_flags2 & m2_orc);
    return current_race_row() == race_orc;
}

} // namespace

void reveal_disguised_monster(monst* m)
{
    // Must be asked before the disguise is cleared below, since the answer is read from those same
    // fields.
    const bool blocked = disguise_blocks_sight(m);
    clear_corpse_species(m);
    m->m_ap_type = disguise_none;
    m->disguise = 0;
    // Sight opens only if the disguise blocked it and the bare square does not. A false boulder on
    // open floor clears the view; where the square itself blocks sight the view stays shut.
    if (blocked && !blocks_sight(m->x, m->y, level.levl[m->x][m->y]))
        unblock_sight_at(m->x, m->y);
    display_location(m->x, m->y);
}

bool rehide_monster(monst* m)
{
    // The tests that need no luck come first; a cancelled, disguised or holding monster, or one in
    // the hero's sight, is refused before a random number is drawn.
    if (m->status1 & ms1_cancelled)
        return false;
    if (m->m_ap_type != disguise_none || in_sight(m->x, m->y) || hero.ustuck == m)
        return false;
    // Two attempts in three fail here, whatever the square offers.
    if (rn2(3) != 0)
        return false;
    if (mon_trapped(m) && !trap_is_pit(trap_at(m->x, m->y)))
        return false;
    // A squared distance of 2 covers the eight neighbouring squares: a diagonal step gives 1 + 1 =
    // 2. A monster sensed from farther away may still hide.
    if (senses_monster(m) && dist_squared(m->x, m->y, hero.x, hero.y) <= 2)
        return false;
    // True is returned without a look at whether a disguise was really taken, so rehide_on_restore
    // tests m_ap_type itself. Other hiders need a ROOM square and merely get the hidden bit.
    if (m->data->sp_class == S_mimic) {
        choose_mimic_disguise(m);
        return true;
    }
    if (level.levl[m->x][m->y].typ == ROOM) {
        m->status1 |= ms1_hidden;
        return true;
    }
    return false;
}

bool try_conceal_monster(monst* m)
{
    // The hero's own record stands for him in the species tests, but his square, his hold and his
    // trap are read from hero, so each test below has two forms.
    const bool is_hero = m == &hero_monst;
    const int x = is_hero ? hero.x : m->x;
    const int y = is_hero ? hero.y : m->y;
    bool hidden = false;
    if (is_hero ? hero.ustuck != nullptr : hero.ustuck == m) {
        // Holding or held, neither can slip out of sight.
    } else if (is_hero ? hero.trap_turns != 0 && hero.trap_kind != hold_pit
                       : mon_trapped(m) && trap_at(x, y) && !trap_is_pit(trap_at(x, y))) {
        // Caught in anything but a pit.
    } else if (m->data && m->data->sp_class == S_eel) {
        // This branch comes before the one for objects, so a sea monster is judged by water alone
        // and never hides under a pile.
        hidden = is_water(x, y) && !hero_on_named_level(named_levels.water);
    } else if (m->data && (m->data->sp_flags1 & m1_conceals)) {
        const obj* pile = level.object_grid[x][y];
        hidden = pile && !cover_would_petrify(pile, m);
    }
    // The bit is cleared as well as set. A creature already hidden that has lost its cover, or is
    // now held or trapped, comes out of hiding through this same call.
    if (is_hero) {
        if (hidden)
            hero.state_bits |= state_hidden;
        else
            hero.state_bits &= ~state_hidden;
    } else if (hidden)
        m->status1 |= ms1_hidden;
    else
        m->status1 &= ~ms1_hidden;
    return hidden;
}

void rehide_on_restore(monst* m)
{
    const std::uint32_t f1 = m->data->sp_flags1;
    const bool hides = (f1 & m1_hides) != 0;
    const bool sea = m->data->sp_class == S_eel;
    // Species that cannot hide, and monsters already hidden or disguised, leave before the sight
    // bits are touched, so no early return can skip putting them back.
    if ((!hides && !(f1 & m1_conceals) && !sea) || mon_hidden(m) || m->m_ap_type != disguise_none)
        return;
    // Judged as if the hero had not yet seen the square.
    const std::uint8_t kept = exchange_sight_bits(m->x, m->y, 0);
    // A species with both hiding flags takes this path only. A mimic still undisguised gets a
    // second try: with one chance in three each time, at most 5 in 9 succeed.
    if (hides) {
        rehide_monster(m);
        if (m->data->sp_class == S_mimic && m->m_ap_type == disguise_none)
            rehide_monster(m);
    } else
        try_conceal_monster(m);
    // Puts back the bits saved above; without this the square would stay marked as unseen.
    exchange_sight_bits(m->x, m->y, kept);
}

void release_hero_hold(monst* m)
{
    // Makes the call harmless for a monster that is not the holder, so callers need not ask first.
    if (hero.ustuck != m)
        return;
    if (hero.state_bits & state_engulfed) {
        // An engulfed hero comes out on the engulfer's square. The position is set before the ball
        // and chain are placed and the screen is redrawn.
        hero.x = static_cast<std::uint8_t>(m->x);
        hero.y = static_cast<std::uint8_t>(m->y);
        hero.state_bits &= ~state_engulfed;
        hero.engulfed_turns = 0;
        if (uball && uchain && uchain->where != OBJ_FLOOR)
            placebc();
        sight_update_due = true;
        redraw_screen();
        // An engulfer gets a short pause before its ability is ready again, unless one is already
        // running.
        if (has_attack_type(m->data, AT_ENGULF) && m->ability_cooldown == 0)
            m->ability_cooldown = rn_1_to(2);
    }
    // Cleared for a plain grip and an engulfing alike, and last, after the engulfed state has been
    // undone.
    hero.ustuck = nullptr;
}

void monster_responds(monst* m)
{
    static const int purple_worm = species_by_name("紫ワーム");
    static const int medusa = species_by_name("メデューサ");
    if (m->data->sp_sound == voice_shriek) {
        // Deafness spares the hero the message and the interruption only; the chance of a new
        // monster and the waking of the others follow all the same.
        if (!hero_is_deaf()) {
            msg_plain("%sは金切り声をあげた．", mname_def_cap(m));
            stop_current_occupation();
        }
        // One shriek in ten brings a monster, and one in thirteen of those is asked for as a
        // purple worm: 1 in 130 overall.
        if (rn2(10) == 0)
            makemon(rn2(13) == 0 ? &species_table[purple_worm] : nullptr, 0, 0, 0);
        rouse_all_monsters();
    }
    if (m->mnum == medusa)
        for (const species_attack& a : m->data->sp_attacks)
            if (a.type == AT_GAZE) {
                gaze_at_hero(m, &a);
                break;
            }
}

void mimic_healing_message(monst* m, int spell_kind)
{
    if (m->m_ap_type != disguise_object
        || (spell_kind != KIND_SPE_HEALING && spell_kind != KIND_SPE_EXTRA_HEALING))
        return;
    const auto kind = static_cast<int>(m->disguise);
    // The disguise number is about to index object_kinds, so one outside the table ends the call
    // silently.
    if (kind < 0 || kind >= object_kind_count)
        return;
    msg_plain("%sは以前よりより鮮やかな%sになったようだ．", kind_name_plain(kind),
              color_word(object_kinds[kind].color));
}

bool smell_monster(const species* sp)
{
    if (!sp || !hero_monst.data || !has_sense_of_smell(hero_monst.data))
        return false;
    // Names are compared before classes, so a named species overrides the smell of its class.
    for (const named_smell& s : named_smells)
        if (std::strcmp(sp->sp_name, s.name) == 0) {
            if (!s.message)
                return false;
            tell_smell(s.message, s.voice);
            return true;
        }
    switch (sp->sp_class) {
    case S_orc:
        if (hero_is_orc())
            msg_you("魅力的なにおいに気付いた．");
        else
            msg_plain("むかつくような悪臭で少し気分が悪くなった．");
        return true;
    case S_unicorn:
        // The foal's smell is the stable's alone; a grown horse's is strong.
        msg_plain("馬小屋を思い出すような%sにおいがした．", sp == &species_table[PM_PONY] ? "" : "強い");
        return true;
    default:
        break;
    }
    for (const class_smell& s : class_smells)
        if (sp->sp_class == s.monster_class) {
            tell_smell(s.message, s.voice);
            return true;
        }
    return false;
}
