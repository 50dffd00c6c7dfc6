// Weapon damage and the fighting bonuses: pure computations over the object,
// the target and the hero record, and the towel's wetness, which decides
// whether a wielded towel counts as a weapon.
#include "core/combat/weapon_damage.h"

#include "core/combat/weapon_hit.h"
#include "core/combat/weapon_skills.h"
#include "core/dungeon/dungeon.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_creation.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/display/show_monster.h"
#include "core/objects/artifacts.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"

#include <cstdio>

namespace {

// The extra damage of a kind beyond its die, against large and against
// small or medium targets.
enum class extra : unsigned char { none, plus1, d4, d6, two_d4, two_d6 };
struct kind_extra {
    int kind;
    extra large, small;
};
// kind_extra_damage stops at the first row that matches, so a second row for the same kind would
// have no effect, and a kind with no row adds nothing. A trident, for example, adds 2d4 against a
// large target but a flat 1 against anything smaller.
constexpr kind_extra kind_extras[] = {
    {KIND_CROSSBOW_BOLT, extra::plus1, extra::plus1},
    {KIND_BROADSWORD, extra::plus1, extra::d4},
    {KIND_ELVEN_BROADSWORD, extra::plus1, extra::d4},
    {KIND_RUNESWORD, extra::plus1, extra::d4},
    {KIND_PARTISAN, extra::plus1, extra::none},
    {KIND_MORNING_STAR, extra::plus1, extra::d4},
    {KIND_IRON_CHAIN, extra::plus1, extra::plus1},
    {KIND_TRIDENT, extra::two_d4, extra::plus1},
    {KIND_SPETUM, extra::d6, extra::plus1},
    {KIND_MACE, extra::none, extra::plus1},
    {KIND_WAR_HAMMER, extra::none, extra::plus1},
    {KIND_FLAIL, extra::d4, extra::plus1},
    {KIND_BATTLE_AXE, extra::two_d4, extra::d4},
    {KIND_RANSEUR, extra::d4, extra::d4},
    {KIND_BARDICHE, extra::two_d4, extra::d4},
    {KIND_VOULGE, extra::d4, extra::d4},
    {KIND_GUISARME, extra::none, extra::d4},
    {KIND_BILL_GUISARME, extra::none, extra::d4},
    {KIND_LUCERN_HAMMER, extra::none, extra::d4},
    {KIND_HALBERD, extra::d6, extra::none},
    {KIND_ACID_VENOM, extra::d6, extra::d6},
    {KIND_TWO_HANDED_SWORD, extra::two_d6, extra::none},
    {KIND_TSURUGI, extra::two_d6, extra::none},
    {KIND_DWARVISH_MATTOCK, extra::two_d6, extra::none},
};

int roll_extra(extra e)
{
    switch (e) {
    case extra::none: return 0;
    case extra::plus1: return 1;
    case extra::d4: return rn_1_to(4);
    case extra::d6: return rn_1_to(6);
    case extra::two_d4: return rn_dice(2, 4);
    case extra::two_d6: return rn_dice(2, 6);
    }
    return 0;
}

int kind_extra_damage(int kind, bool large)
{
    for (const kind_extra& row : kind_extras)
        if (row.kind == kind)
            return roll_extra(large ? row.large : row.small);
    return 0;
}

// Enchantment and blessing count for weapons and for tools used as weapons.
bool weapon_like(const obj* o)
{
    // The tool's skill is compared with zero and not tested for its sign, so a tool whose skill is
    // negative, as it is for missiles, counts as a weapon too.
    return o->oclass == CLASS_WEAPON
        || (o->oclass == CLASS_TOOL && object_kinds[o->otyp].skill != 0);
}

bool blessed(const obj* o) { return (o->state & os_blessed) != 0; }

int object_material(const obj* o) { return kind_material(object_kinds[o->otyp]); }

// An object carries two independent erosion values of two bits each, 0 to 3. Only the worse one
// counts and they are not added: values of 1 and 3 give 3.
int greater_erosion(const obj* o)
{
    const int first = static_cast<int>((o->state >> os_erosion_shift) & 3);
    const int second = static_cast<int>((o->state >> os_erosion2_shift) & 3);
    return first > second ? first : second;
}

// Blessed things harm what is unholy.
bool hurt_by_blessings(const monst* m)
{
    // The second test catches a vampire in another shape, whose present species flags need not
    // mark it as undead.
    return (m->data->sp_flags2 & (m2_undead | m2_demon)) != 0 || is_vampire_shifter(m);
}

bool thick_skinned(const monst* m) { return (m->data->sp_flags1 & m1_thick_hide) != 0; }

bool martial_artist()
{
    const int role = current_role.male_species;
    return role == PM_SAMURAI || role == PM_MONK;
}

// The skill the object is fought with, and its level (two-weapon combat is
// held back by the weaker of the two skills).
int fighting_skill(obj* o)
{
    // The null check comes before the comparisons because an empty swap slot would otherwise equal
    // a null object and make bare hands count as two-weapon combat.
    if (hero.two_weapon && o && (o == wielded_weapon || o == swap_weapon))
        return SKILL_TWO_WEAPON;
    return weapon_skill_of(o);
}

int skill_level_of(int skill) { return hero.skills[skill].skill_level; }

// Returns the lower of the weapon's own skill and the two-weapon skill. With an own level of 4 and
// a two-weapon level of 2, the row used is 2, which gives -7 to hit and -1 damage.
int two_weapon_level(obj* o)
{
    const int own = skill_level_of(weapon_skill_of(o));
    const int both = skill_level_of(SKILL_TWO_WEAPON);
    return own < both ? own : both;
}

// What a skill level gives to hit and to damage, from restricted to expert,
// for one weapon's skill and for two-weapon combat.
struct level_bonus {
    int hit, damage;
};
// Both tables are indexed directly by skill level, so their rows must stay in the order of the
// level constants, with one row for each level from restricted to expert.
constexpr level_bonus one_weapon_bonus[] = {{-4, -2}, {-4, -2}, {0, 0}, {2, 1}, {3, 2}};
constexpr level_bonus two_weapon_bonus[] = {{-9, -3}, {-9, -3}, {-7, -1}, {-5, 0}, {-3, 1}};

// The row for the object's fighting skill at its level; null for the skills
// these tables do not rate. A level above expert is reported under the
// asking routine's name and rated as restricted.
const level_bonus* skill_level_bonus(obj* o, int skill, const char* asker)
{
    const level_bonus* table = nullptr;
    int level = 0;
    if (skill >= SKILL_FIRST_WEAPON && skill <= SKILL_LAST_WEAPON) {
        table = one_weapon_bonus;
        level = skill_level_of(skill);
    } else if (skill == SKILL_TWO_WEAPON) {
        table = two_weapon_bonus;
        level = two_weapon_level(o);
    } else {
        return nullptr;
    }
    // The level is checked before it is used as an index, because a corrupt skill value would
    // otherwise read beyond the table.
    if (level < LEVEL_RESTRICTED || level > LEVEL_EXPERT) {
        impossible("%s: bad skill %d", asker, level);
        level = LEVEL_RESTRICTED;
    }
    return &table[level];
}

// A restricted skill is raised to 1, so the bare-handed formulas below work from a level of at
// least 1.
int bare_hands_level()
{
    const int level = skill_level_of(SKILL_BARE_HANDS);
    return level < 1 ? 1 : level;
}

// The two-weapon penalty is added to the one for riding skill. A rider at basic level fighting
// with two weapons gets -1 - 2 = -3, while a skilled one with a single weapon gets 0. On foot the
// result is 0 whatever the skills are.
int riding_hit_penalty()
{
    if (!hero.usteed)
        return 0;
    int bonus = 0;
    switch (skill_level_of(SKILL_RIDING)) {
    case LEVEL_RESTRICTED:
    case LEVEL_UNSKILLED: bonus = -2; break;
    case LEVEL_BASIC: bonus = -1; break;
    default: break;
    }
    if (hero.two_weapon)
        bonus -= 2;
    return bonus;
}

}  // namespace

int weapon_damage_roll(obj* o, monst* target)
{
    // A pie does no damage by its weight or edge, so the roll ends before any of the bonuses below
    // can apply.
    if (o->otyp == KIND_CREAM_PIE)
        return 0;
    const object_kind& kind = object_kinds[o->otyp];
    const species* sp = target->data;
    const bool large = sp->sp_size >= 3;
    const int sides = large ? kind.large_damage : kind.small_damage;
    // A kind may have no damage die for this target size. The die is then skipped, and only the
    // extras and bonuses that follow can count.
    int damage = sides > 0 ? rn_1_to(sides) : 0;
    damage += kind_extra_damage(o->otyp, large);

    if (weapon_like(o)) {
        // A negative enchantment can outweigh the die: a roll of 2 with -3 becomes 0, not -1, so
        // that later bonuses start from zero.
        damage += o->enchant;
        if (damage < 0)
            damage = 0;
    }
    // This relies on the material constants being ordered with the soft materials up to
    // MAT_LEATHER. The order of the steps matters too: die, extra and enchantment are wiped out
    // here, but the blessing, silver and light bonuses further down are added afterwards and can
    // still hurt.
    if (object_material(o) <= MAT_LEATHER && thick_skinned(target))
        damage = 0;
    if (target->mnum == PM_SHADE && !harms_shades(o))
        damage = 0;
    // An iron ball heavier than its kind's normal weight hits harder, by one 4-sided step per full
    // 160 of extra weight. With 320 extra, q is 2 and the ball adds 1 to 8. The cap of 25 applies
    // to any overweight ball, even one with less than 160 extra.
    if (o->otyp == KIND_HEAVY_IRON_BALL && damage > 0) {
        const int base = kind.weight;
        const int over = static_cast<int>(o->owt) - base;
        if (over > 0) {
            const int q = over / 160;
            if (q >= 1)
                damage += rn_1_to(4 * q);
            if (damage > 25)
                damage = 25;
        }
    }

    // These bonuses stack with one another and are gathered separately from the base damage, so
    // that the halving for artifacts touches only them. A bonus of 7 is halved to 4, rounding up,
    // and a bonus of 1 is left alone.
    if (weapon_like(o) || o->oclass == CLASS_GEM || o->oclass == CLASS_BALL
        || o->oclass == CLASS_CHAIN) {
        int bonus = 0;
        if (blessed(o) && hurt_by_blessings(target))
            bonus += rn_1_to(4);
        if (weapon_like(o) && kind.skill == SKILL_AXE && target->mnum == PM_WOOD_GOLEM)
            bonus += rn_1_to(4);
        if (object_material(o) == MAT_SILVER && silver_hurts_monster(target))
            bonus += rn_1_to(20);
        if (arti_emits_light(o) && (o->state & os_lit) && target->mnum == PM_GREMLIN)
            bonus += rn_1_to(8);
        // An artifact that already doubles its damage against the target
        // would double these too; halve them to keep the sum fair.
        if (bonus > 1 && o->artifact && artifact_dam_bonus(o, target, 25) >= 25)
            bonus = (bonus + 1) / 2;
        damage += bonus;
    }

    // Erosion is taken off last and cannot turn a hit into a miss: damage 2 with erosion 3 ends as
    // 1. Damage that is already 0 stays 0, since callers read that as no harm done.
    if (damage > 0) {
        damage -= greater_erosion(o);
        if (damage < 1)
            damage = 1;
    }
    return damage;
}

// Adds up independent bonuses without rolling dice. A blessed weapon with enchantment +2 against
// an undead target gets its kind's bonus plus 2 plus 2. The sum is not clamped, so a poor
// enchantment can make it negative.
int weapon_hit_value(obj* o, monst* target)
{
    const object_kind& kind = object_kinds[o->otyp];
    const species* sp = target->data;
    int bonus = kind.bonus1;
    if (weapon_like(o))
        bonus += o->enchant;
    if (weapon_like(o) && blessed(o) && hurt_by_blessings(target))
        bonus += 2;
    if (o->oclass == CLASS_WEAPON && kind.skill == SKILL_SPEAR) {
        const int c = sp->sp_class;
        if (c == S_xorn || c == S_dragon || c == S_jabberwock || c == S_naga || c == S_giant)
            bonus += 2;
    }
    // The water test comes first, so a swimmer standing in water gives 4 and not 4 + 2. The
    // smaller bonus is for eels and snakes caught on land.
    if (o->otyp == KIND_TRIDENT && (sp->sp_flags1 & m1_swims)) {
        if (is_water(target->x, target->y))
            bonus += 4;
        else if (sp->sp_class == S_eel || sp->sp_class == S_snake)
            bonus += 2;
    }
    if (weapon_like(o) && kind.skill == SKILL_PICK_AXE && (sp->sp_flags1 & m1_passes_walls)
        && thick_skinned(target))
        bonus += 2;
    if (o->artifact)
        bonus += artifact_hit_bonus(o, target);
    return bonus;
}

int worn_item_damage_bonus(monst* attacker, monst* target, std::uint32_t mask,
                           std::uint32_t* out_mask)
{
    // Cleared before anything else, so that every return that finds no silver leaves the caller
    // with an empty mask.
    if (out_mask)
        *out_mask = 0;
    obj* item = nullptr;
    // Only the outermost layer touches the target, so the search runs from cloak to body armour to
    // shirt and stops at the first one worn. A silver shirt under a plain cloak adds nothing.
    if (mask & (mask_cloak | mask_armor | mask_shirt)) {
        item = which_armor(attacker, mask_cloak);
        if (!item)
            item = which_armor(attacker, mask_armor);
        if (!item)
            item = which_armor(attacker, mask_shirt);
    } else if (mask & (mask_gloves | mask_left_ring | mask_right_ring)) {
        // Gloves cover the rings. If any are worn, the function returns from the item block below
        // and the rings are not looked at.
        item = which_armor(attacker, mask_gloves);
    } else {
        item = which_armor(attacker, mask);
    }

    int bonus = 0;
    if (item) {
        if (blessed(item) && hurt_by_blessings(target))
            bonus += rn_1_to(4);
        if (object_material(item) == MAT_SILVER && silver_hurts_monster(target)) {
            bonus += rn_1_to(20);
            // The worn mask is cut down to the slots the caller asked about, so the report names
            // no slot that did not take part.
            if (out_mask)
                *out_mask = item->wornmask & mask;
        }
        return bonus;
    }
    // Rings are read from the hero's own ring slots, so they can count only when the attacker is
    // hero_monst.
    if (attacker != &hero_monst || !(mask & (mask_left_ring | mask_right_ring)))
        return 0;
    std::uint32_t seared = 0;
    if ((mask & mask_left_ring) && worn_left_ring
        && object_material(worn_left_ring) == MAT_SILVER && silver_hurts_monster(target)) {
        bonus += rn_1_to(20);
        seared |= mask_left_ring;
    }
    if ((mask & mask_right_ring) && worn_right_ring
        && object_material(worn_right_ring) == MAT_SILVER && silver_hurts_monster(target)) {
        // Both rings sear as one: the second adds no second roll.
        if (!seared)
            bonus += rn_1_to(20);
        seared |= mask_right_ring;
    }
    if (out_mask)
        *out_mask = seared;
    return bonus;
}

void silver_ring_sear_message(monst* /*attacker*/, monst* target, std::uint32_t ring_mask)
{
    // A mask without a ring bit means gloves or nothing did the searing, and there is no ring to
    // tell of.
    if (!(ring_mask & (mask_left_ring | mask_right_ring)))
        return;
    // The metal is named only if the hero has seen the ring. Otherwise the message would give away
    // what it is made of.
    auto known_silver = [](const obj* ring) {
        return ring && object_material(ring) == MAT_SILVER && (ring->state & os_appearance_seen);
    };
    const obj* left = (ring_mask & mask_left_ring) ? worn_left_ring : nullptr;
    const obj* right = (ring_mask & mask_right_ring) ? worn_right_ring : nullptr;
    const char* word;
    if (known_silver(left) || known_silver(right)) {
        word = "銀の";
    } else if (left && right) {
        // Two rings that look alike cannot be told apart: name neither.
        if (left->otyp == right->otyp
            && (left->state & os_appearance_seen) == (right->state & os_appearance_seen))
            return;
        word = "左の";
    } else {
        word = (ring_mask & mask_left_ring) ? "左の" : "右の";
    }
    msg_your("%s指輪が%sを焼いた！", word, mname_def(target));
}

// In another form only the form's level counts, so strength, dexterity and the beginner's help are
// all skipped. In his own body the three are added: strength 17, experience level 2 and dexterity
// 16 give 1 + 1 + 2 = 4.
int attr_hit_bonus()
{
    if (hero_is_polymorphed())
        return scaled_monster_level(&species_table[hero.cur_form]) - 3;
    const int str = attr_current(attr_str);
    int bonus;
    if (str < 6)
        bonus = -2;
    else if (str < 8)
        bonus = -1;
    else if (str < 17)
        bonus = 0;
    else if (str <= 68)
        bonus = 1;
    else if (str < 118)
        bonus = 2;
    else
        bonus = 3;
    // Beginners are helped a little.
    if (hero.exp_level < 3)
        bonus += 1;
    const int dex = attr_current(attr_dex);
    if (dex < 4)
        bonus -= 3;
    else if (dex < 6)
        bonus -= 2;
    else if (dex < 8)
        bonus -= 1;
    else if (dex >= 14)
        bonus += dex - 14;
    return bonus;
}

int attr_dam_bonus()
{
    if (hero_is_polymorphed())
        return 0;
    const int str = attr_current(attr_str);
    if (str < 6)
        return -1;
    if (str < 16)
        return 0;
    if (str < 18)
        return 1;
    if (str == 18)
        return 2;
    if (str <= 93)
        return 3;
    if (str <= 108)
        return 4;
    if (str < 118)
        return 5;
    return 6;
}

// A skill without a table row gives 0 unless it is bare hands, which has its own formula with
// integer division. At level 3 an ordinary hero gets (4 * 1) / 2 = 2 and a martial artist (4 * 2)
// / 2 = 4. The riding penalty is added in every case.
int weapon_hit_bonus(obj* o)
{
    const int skill = fighting_skill(o);
    int bonus = 0;
    if (const level_bonus* row = skill_level_bonus(o, skill, "weapon_hit_bonus"))
        bonus = row->hit;
    else if (skill == SKILL_BARE_HANDS)
        bonus = ((bare_hands_level() + 1) * (martial_artist() ? 2 : 1)) / 2;
    return bonus + riding_hit_penalty();
}

int weapon_dam_bonus(obj* o)
{
    const int skill = fighting_skill(o);
    int bonus = 0;
    if (const level_bonus* row = skill_level_bonus(o, skill, "weapon_dam_bonus"))
        bonus = row->damage;
    else if (skill == SKILL_BARE_HANDS)
        bonus = (bare_hands_level() * (martial_artist() ? 3 : 1)) / 2;
    // Good riding adds damage only in single-weapon or bare-handed fighting. A mounted fighter
    // with two weapons gets no riding bonus here.
    if (hero.usteed && skill != SKILL_TWO_WEAPON) {
        const int riding = skill_level_of(SKILL_RIDING);
        if (riding == LEVEL_SKILLED)
            bonus += 1;
        else if (riding == LEVEL_EXPERT)
            bonus += 2;
    }
    return bonus;
}

char* weapon_kind_word(obj* o)
{
    // The raw skill of the kind is kept beside weapon_skill_of because its sign tells ammunition
    // from launcher: an arrow's is -SKILL_BOW and a bow's is SKILL_BOW, yet both reach the same
    // case below.
    const int kind_skill = object_kinds[o->otyp].skill;
    const char* word = nullptr;
    char class_word[64];
    switch (weapon_skill_of(o)) {
    case SKILL_NONE:
        switch (o->otyp) {
        case KIND_CORPSE:
        case KIND_TIN:
        case KIND_EGG:
        case KIND_STATUE:
        case KIND_BOULDER:
        case KIND_TOWEL: word = kind_name(o->otyp); break;
        default: word = class_name_copy(o->oclass, class_word); break;
        }
        break;
    case SKILL_PICK_AXE:
        word = o->otyp == KIND_DWARVISH_MATTOCK ? "つるはし" : skill_name(SKILL_PICK_AXE);
        break;
    case SKILL_FLAIL:
        word = o->otyp == KIND_GRAPPLING_HOOK ? "フック" : skill_name(SKILL_FLAIL);
        break;
    case SKILL_BOW:
        word = kind_skill == -SKILL_BOW ? "矢" : skill_name(SKILL_BOW);
        break;
    case SKILL_SLING:
        if (kind_skill != -SKILL_SLING) {
            word = skill_name(SKILL_SLING);
        } else if (o->otyp == KIND_ROCK || o->otyp == KIND_LUCKSTONE
                   || o->otyp == KIND_LOADSTONE || o->otyp == KIND_FLINT
                   || o->otyp == KIND_TOUCHSTONE) {
            word = "石";
        } else if (o->oclass == CLASS_GEM) {
            word = "宝石";
        } else {
            word = class_name_copy(CLASS_WEAPON, class_word);
        }
        break;
    case SKILL_CROSSBOW:
        word = kind_skill == -SKILL_CROSSBOW ? "ボルト" : skill_name(SKILL_CROSSBOW);
        break;
    default:
        word = skill_name(weapon_skill_of(o));
        break;
    }
    // The word may lie in class_word, which ends with this function, so it must be copied before
    // returning.
    return namebuf_copy(word);
}

namespace {

// A wielded towel is a weapon only while it is wet.
void recheck_wielded_towel(const obj* towel)
{
    // Only the object in the wield slot may change the flag. Drying or wetting a towel elsewhere
    // must not affect how the wielded weapon is treated.
    if (towel == wielded_weapon)
        not_weapon_wielded = !(towel->otyp == KIND_TOWEL && towel->enchant > 0);
}

void report_wetness(obj* towel, const char* word)
{
    // The hero always hears of a towel he carries himself, but of a monster's towel only when he
    // sees the monster. A towel lying anywhere else changes silently.
    if (towel->where == OBJ_INVENT) {
        msg_plain("%sは%s．", owned_obj_name(towel), word);
    } else if (towel->where == OBJ_MINVENT && towel->carrier && sees_monster(towel->carrier)) {
        msg_plain("%sの%sは%s．", mname_def(towel->carrier), obj_base_name(towel), word);
    }
}

}  // namespace

void towel_lose_wetness(obj* towel, int amount, bool show)
{
    const int now = towel->enchant;
    // With a wetness of 5, an amount of -2 gives 3 as a change, and an amount of 2 gives 2 as the
    // new value. The message is chosen before the result is limited to 0 to 7, so a drop to zero
    // or below reads as completely dry.
    int wetness = amount <= 0 ? now + amount : amount;
    if (wetness < now && show)
        report_wetness(towel, wetness > 0 ? "乾いた" : "乾ききった");
    if (wetness < 0)
        wetness = 0;
    if (wetness > 7)
        wetness = 7;
    towel->enchant = static_cast<std::int8_t>(wetness);
    recheck_wielded_towel(towel);
}

void towel_gain_wetness(obj* towel, int amount, bool show)
{
    const int now = towel->enchant;
    // The sign works the other way round from drying: with a wetness of 3, an amount of -2 gives 3
    // + 2 = 5, while an amount of 5 sets 5 outright.
    int wetness = amount <= 0 ? now - amount : amount;
    if (wetness > now && show) {
        const bool soaked = wetness > 2;
        const char* word = now > 0 ? (soaked ? "さらに濡れた" : "さらに湿った")
                                   : (soaked ? "濡れた" : "湿った");
        report_wetness(towel, word);
    }
    if (wetness > 7)
        wetness = 7;
    if (wetness < 0)
        wetness = 0;
    towel->enchant = static_cast<std::int8_t>(wetness);
    // Must follow the store, because the check reads the towel's new wetness. A dry towel in the
    // hero's hands becomes a weapon at this point.
    recheck_wielded_towel(towel);
}
