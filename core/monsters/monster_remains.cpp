// Remains of the dead: the corpse rule with its explosions and crumbling,
// the remains of each kind, and the rows of corpses and eggs.
#include "core/monsters/monster_remains.h"

#include <cstdio>

#include "core/combat/combat.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/vision.h"
#include "core/dungeon/level.h"
#include "core/end_game/killer_record.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/body_parts.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/helplessness.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_weight.h"
#include "core/objects/objects.h"
#include "core/objects/stack_split.h"
#include "core/objects/worn_slots.h"
#include "core/religion/religion.h"

namespace {

// Object kinds the remains are made of.
// Scales and globs follow the rows of their monsters.
constexpr int scales_kind_offset = -50;
constexpr int glob_kind_offset = 43;

constexpr int PM_FIRST_DRAGON = 141, PM_LAST_DRAGON = 149;
constexpr int PM_FIRST_OOZE = 203, PM_LAST_OOZE = 206;

// Rows named by their text, looked up once.
struct named_rows {
    int ghoul = species_by_name("グール");
    int paper_golem = species_by_name("紙のゴーレム");
    int leather_golem = species_by_name("皮のゴーレム");
    int wood_golem = species_by_name("木のゴーレム");
    int iron_golem = species_by_name("鉄のゴーレム");
};
const named_rows& rows()
{
    static const named_rows table;
    return table;
}

// The blast of a monster that explodes as it dies; its strength comes from
// its first exploding attack.
void death_explosion(monst* m, const species_attack& boom, monst* attacker, bool swallowed)
{
    int damage = 0;
    if (boom.dice)
        damage = rn_dice(boom.dice, boom.sides);
    else if (boom.sides)
        damage = rn_dice(m->data->sp_level + 1, boom.sides);
    char reason[256];
    std::snprintf(reason, sizeof reason, "%sの爆発で", m->data->sp_name);
    if (!swallowed || !attacker) {
        current_killer.format = 0;
        copy_killer_name(current_killer.name, reason);
        explode(m->x, m->y, -1, damage, 20, 1);
        clear_current_killer();
    } else if (attacker == &hero_monst) {
        msg_plain("%sの中で爆発が起きた！", hero_body_part(BP_STOMACH));
        if (prop_in_force(prop_half_physical_damage))
            damage = (damage + 1) / 2;
        hero_lose_hp(damage, reason, 0);
    } else {
        msg_you_hear("爆発音を聞いた．");
        attacker->hit_points -= damage;
        if (attacker->hit_points < 1)
            monster_dies_with_corpse(attacker);
        if (attacker->hit_points < 1) {
            if (spots_monster(attacker))
                msg_plain("%sはビリっと破れた！", mname_def_cap(attacker));
        } else if (sees_monster(attacker)) {
            msg_plain("%sは消化不良のようだ．", mname_def_cap(attacker));
        }
    }
}

// A corpse of the monster's own row, with the monster's traits kept only
// for those whose corpse may come back as themselves.
obj* default_corpse(monst* m, int x, int y)
{
    if (species_vitals[m->mnum].vital_flags & vital_no_corpse)
        return nullptr;
    const species* sp = m->data;
    const bool keeps_traits = (m->status2 & ms2_is_shopkeeper) || m->tameness > 0
        || (sp->sp_gen & gen_unique) || is_rider(m->mnum) || sp->sp_class == S_troll
        || is_quest_leader(m) || has_damage_type(sp, AD_SEDUCE)
        || has_damage_type(sp, AD_SEDUCE_MORE);
    return make_body_or_statue(KIND_CORPSE, keeps_traits ? m : nullptr, sp, x, y, true);
}

// n objects of the kind at x, y; the last one made.
obj* drop_several(int kind, int n, int x, int y)
{
    obj* last = nullptr;
    for (int i = 0; i < n; ++i)
        last = make_kind_at(kind, x, y, true, false);
    return last;
}

// Golems that fall apart into what they were made of: the last object made,
// or null for a golem that leaves a corpse or nothing.
bool golem_materials(monst* m, int x, int y, obj** made)
{
    const int index = m->mnum;
    const named_rows& r = rows();
    if (index == r.paper_golem) {
        *made = drop_several(KIND_BLANK_SCROLL, rn_1_to(4), x, y);
    } else if (index == PM_GOLD_GOLEM) {
        *made = make_gold_at(200 - rn_luck(101), x, y);
    } else if (index == r.leather_golem) {
        *made = drop_several(KIND_LEATHER_ARMOR, rn_dice(2, 4), x, y);
    } else if (index == r.wood_golem) {
        *made = drop_several(KIND_QUARTERSTAFF, rn_dice(2, 4), x, y);
    } else if (index == PM_CLAY_GOLEM) {
        obj* rock = make_kind_at(KIND_ROCK, x, y, false, false);
        rock->quan = 50 + rn2(20);
        rock->owt = static_cast<std::uint32_t>(object_weight(rock));
        *made = rock;
    } else if (index == PM_GLASS_GOLEM) {
        const int pieces = rn_dice(2, 4);
        obj* last = nullptr;
        for (int i = 0; i < pieces; ++i)
            last = make_kind_at(KIND_FIRST_WORTHLESS_GLASS + rn_1_to(9) - 1, x, y, true, false);
        *made = last;
    } else if (index == r.iron_golem) {
        *made = drop_several(KIND_IRON_CHAIN, rn_dice(2, 6), x, y);
    } else {
        return false;
    }
    // What it fell apart into is no longer the golem: none of it is named
    // after it.
    set_mon_given_name(m, nullptr);
    return true;
}

bool is_undead_leaving_living_corpse(const monst* m)
{
    const int cls = m->data->sp_class;
    return cls == S_mummy || (cls == S_zombie && m->mnum != rows().ghoul) || m->mnum == PM_VAMPIRE
        || m->mnum == PM_VAMPIRE_LORD;
}

} // namespace

bool leaves_corpse(monst* m, monst* attacker, bool swallowed)
{
    const species* sp = m->data;
    if (m->mnum == PM_VLAD || sp->sp_class == S_lich) {
        if (in_sight(m->x, m->y) && !swallowed)
            msg_plain("%sの体は粉々になった．", mname_def_cap(m));
        return false;
    }
    if (const species_attack* boom = find_attack_slot(sp, AT_BOOM, -1)) {
        death_explosion(m, *boom, attacker, swallowed);
        return false;
    }
    if (hero_on_rogue_level())
        return false;
    if (level.traits.graveyard && (sp->sp_flags2 & m2_undead) && rn2(3) != 0)
        return false;
    const bool cloned = (m->status1 & ms1_cloned) != 0;
    if (((sp->sp_size >= 3 || m->mnum == PM_LIZARD) && !cloned) || sp->sp_class == S_golem
        || is_role_species(m->mnum) || is_rider(m->mnum) || (m->status2 & ms2_is_shopkeeper))
        return true;
    const int frequency = sp->sp_gen & gen_frequency;
    return rn2(2 + (frequency < 2 ? 1 : 0) + (sp->sp_size == 0 ? 1 : 0)) == 0;
}

obj* drop_monster_remains(monst* m, int flags)
{
    const int x = m->x, y = m->y;
    const int index = m->mnum;
    const bool revived = (m->status1 & ms1_revived) != 0;
    obj* o = nullptr;
    bool plain_corpse = false;   // the row's own corpse, which a burial takes

    if (index == PM_WHITE_UNICORN || index == PM_GRAY_UNICORN || index == PM_BLACK_UNICORN) {
        if (revived && rn2(2) != 0) {
            if (sees_monster(m))
                msg_plain("最近再生した%sの角は粉々になった．", mname_def_cap(m));
        } else {
            obj* horn = make_kind_at(KIND_UNICORN_HORN, x, y, true, false);
            if (revived)
                obj_set(horn, os_broken, true);
        }
        o = default_corpse(m, x, y);
        plain_corpse = true;
    } else if (index == PM_LONG_WORM) {
        make_kind_at(KIND_WORM_TOOTH, x, y, true, false);
        o = default_corpse(m, x, y);
        plain_corpse = true;
    } else if (index >= PM_FIRST_DRAGON && index <= PM_LAST_DRAGON) {
        if (rn2(revived ? 20 : 3) == 0) {
            obj* scales = make_kind_at(index + scales_kind_offset, x, y, false, false);
            scales->enchant = 0;
            obj_set(scales, os_cursed | os_blessed, false);
        }
        o = default_corpse(m, x, y);
        plain_corpse = true;
    } else if (is_undead_leaving_living_corpse(m)) {
        // The undead leave the body they once had, whatever their own rows
        // say of corpses.
        o = make_body_or_statue(KIND_CORPSE, m, &species_table[undead_corpse_species(index)], x, y,
                                true);
        o->age -= 100;
    } else if (index >= PM_FIRST_OOZE && index <= PM_LAST_OOZE) {
        o = make_kind_at(index + glob_kind_offset, x, y, true, false);
        while (obj* other = obj_nexto(o)) {
            report_glob_merge(o, other);
            obj* survivor = obj_meld(&o, &other);
            if (!survivor)
                break;
            o = survivor;
        }
        set_mon_given_name(m, nullptr);
        return o;
    } else if (golem_materials(m, x, y, &o)) {
        // the materials take the place of a corpse
    } else if (index == PM_STONE_GOLEM) {
        o = make_body_or_statue(KIND_STATUE, nullptr, m->data, x, y, false);
    } else {
        o = default_corpse(m, x, y);
        plain_corpse = true;
    }
    if (!o)
        return nullptr;
    if (plain_corpse && (flags & remains_bury)) {
        bool freed = false;
        bury_an_obj(o, &freed);
        display_location(x, y);
        return freed ? nullptr : o;
    }

    if (game_context.skip_marks_set)
        flag_obj_skipped(o);
    const char* name = mon_given_name(m);
    if (name && *name)
        o = set_obj_name(o, name);
    // Felt in the dark, it would otherwise tell the blind hero what it is.
    if (hero_is_blind() && !senses_monster(m))
        obj_set(o, os_appearance_seen, false);
    return o;
}

int undead_corpse_species(int species_index)
{
    return corpse_species_of(species_index);
}

int base_kind_of_species(int species_index, bool by_role)
{
    if (species_index < 0 || species_index >= species_count)
        return species_index;
    // The guardians' rows named by text, their roles by row: a role's name
    // may also be an ordinary monster's ("僧侶").
    struct guardian_row {
        const char* guardian;
        int role;
    };
    static constexpr guardian_row guardians[] = {
        {"学生", PM_ARCHEOLOGIST}, {"首領", PM_BARBARIAN}, {"ネアンデルタール人", PM_CAVEMAN},
        {"随行員", PM_HEALER},     {"小姓", PM_KNIGHT},    {"師範", PM_MONK},
        {"侍者", PM_PRIEST},       {"ハンター", PM_RANGER}, {"ちんぴら", PM_ROGUE},
        {"浪士", PM_SAMURAI},      {"ガイド", PM_TOURIST}, {"戦士", PM_VALKYRIE},
        {"実習生", PM_WIZARD},
    };
    constexpr int guardian_count = sizeof guardians / sizeof guardians[0];
    struct guardian_index {
        int guardian[guardian_count];
        guardian_index()
        {
            for (int i = 0; i < guardian_count; ++i)
                guardian[i] = species_by_name(guardians[i].guardian);
        }
    };
    static const guardian_index table;
    for (int i = 0; i < guardian_count; ++i)
        if (table.guardian[i] == species_index)
            return by_role ? guardians[i].role : PM_HUMAN;
    const std::uint32_t race = species_table[species_index].sp_flags2;
    static const int gnome = species_by_name("ノーム");
    if (race & m2_human)
        return PM_HUMAN;
    if (race & m2_elf)
        return PM_ELF;
    if (race & m2_dwarf)
        return PM_DWARF;
    if (race & m2_gnome)
        return gnome;
    if (race & m2_orc)
        return PM_ORC;
    return species_index;
}

int laid_egg_species(int species_index, bool force)
{
    if (!force && rn2(77) == 0)
        return species_index;
    if (species_index == PM_QUEEN_BEE)
        return PM_KILLER_BEE;
    if (species_index == PM_WINGED_GARGOYLE)
        return PM_GARGOYLE;
    return species_index;
}
