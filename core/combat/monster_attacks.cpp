// A monster's attacks on the hero, slot by slot, and the misses he is told
// of. The effect of each blow that lands is the hit effects' business.
#include "core/combat/monster_attacks.h"

#include <cstdio>

#include "core/combat/combat.h"
#include "core/combat/hit_effects.h"
#include "core/combat/weapon_damage.h"
#include "core/display/display.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/status.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/frame/utilities.h"
#include "core/magic/magic.h"
#include "core/magic/placement.h"
#include "core/hero/arrival.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"
#include "core/objects/worn_slots.h"
#include "core/monsters/species_predicates.h"
#include "core/options/file_names.h"
#include "core/options/flags.h"
#include "core/options/system_options.h"

// Plays out one monster's turn against the hero. mon_attacks_hero first settles what can end the
// turn early, such as a steed in the way, a hidden or disguised hero, invulnerability or the use
// of an item, then walks the attack slots in order. For each slot form_attack_at picks the attack,
// perhaps a changed copy, and a handler rolls against a target worked out beforehand. Outcomes are
// kept in an array because later slots depend on earlier ones. The two globals carry the weapon
// and its roll out of weapon_slot, which sets them before the blow is dealt.
obj* mon_attack_weapon = nullptr;
// Of the slot handlers only weapon_slot writes this. It is not cleared between slots as
// mon_attack_weapon is, so after another kind of attack it still holds the last weapon roll.
int mon_attack_roll = 0;

namespace {

constexpr int damage_disease = 33, damage_seduce_hard = 35, damage_pestilence = 38,
              damage_famine = 39, damage_stun = 12, damage_drain_energy = 16,
              damage_seduce = 22;
constexpr int artifact_stormbringer = 2, artifact_vorpal_blade = 18;
// Helmets of these materials (iron to mithril) turn a falling piercer.
constexpr int material_metal_first = 11, material_metal_last = 17;
// A long worm's tail may take each spot offered in turn; past this many the
// fall is given up rather than searched for ever.
constexpr int fall_spot_tries = 10;
// A weapon kind that thrusts rather than swings.
constexpr std::uint32_t kind_pierces = 1u << 10;

bool hero_is_helpless() { return multi_count < 0; }
bool mon_cancelled(const monst* m) { return (m->status1 & ms1_cancelled) != 0; }
bool mon_can_see(const monst* m) { return (m->status1 & ms1_can_see) != 0; }
bool mon_confused(const monst* m) { return (m->status2 & ms2_confused) != 0; }

// The distance stays squared: a diagonal neighbour gives 1 + 1 = 2 and a square two steps off in a
// straight line gives 4, so "more than 2" and "more than 3" both mean not adjacent.
int squared_distance(int x1, int y1, int x2, int y2)
{
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

bool spots(const monst* m) { return sees_monster(m) || senses_monster(m); }

// The monster cannot make out the hero: it is blind, or he is invisible
// to it. Either way it counts once.
bool mon_cannot_see_hero(const monst* m)
{
    return !mon_can_see(m)
        || (hero_is_invisible() && (m->data->sp_flags1 & m1_sees_invisible) == 0);
}

// The to-hit target of the monster's whole turn: a roll below it lands.
int mon_to_hit_target(const monst* m)
{
    // A negative armour class protects by a random amount, drawn once for the turn: -5 gives
    // something from -1 to -5. Level 4 against armour class 6 makes 6 + 10 + 4 = 20, or 18 when
    // the monster cannot see the hero.
    int ac = hero.armor_class >= 0 ? hero.armor_class : -rn_1_to(-hero.armor_class);
    int tmp = ac + 10 + m->exp_level;
    if (hero_is_helpless())
        tmp += 4;
    if (mon_cannot_see_hero(m))
        tmp -= 2;
    if (mon_trapped(m))
        tmp -= 2;
    // A roll must be below the target to land, so the floor of 1 lets no roll from 1 upward land
    // unless a weapon's bonus raises it later.
    return tmp < 1 ? 1 : tmp;
}

// A monster may ride a hero's steed's back: it attacks the steed instead,
// and the steed answers. Non-negative: the answer of mon_attacks_hero;
// -1 when the monster went for the hero after all.
int attack_the_steed(monst* m)
{
    monst* steed = hero.usteed;
    if (m == steed)
        return 0;
    bool orc = (m->data->sp_flags2 & m2_orc) != 0;
    // An orc goes for the steed one time in two, others one in four, and only from next to the
    // hero. The draw comes first, so it is spent even when the monster is too far away.
    if (rn2(orc ? 2 : 4) != 0 || squared_distance(m->x, m->y, hero.x, hero.y) > 2)
        return -1;
    int r = mon_attacks_mon(m, steed);
    if (r & mm_attacker_died)
        return 1;
    if ((r & mm_defender_died) || hero.usteed != steed
        || squared_distance(m->x, m->y, hero.x, hero.y) > 2)
        return 0;
    return (mon_attacks_mon(steed, m) & mm_defender_died) ? 1 : 0;
}

// The hero hiding on the ceiling drops onto the monster below: a spot is
// found for him next to it and he lands there, the monster on his square;
// a piercer's form strikes as it falls. True when the monster died of it.
bool hero_falls_from_ceiling(monst* m)
{
    msg_you("%sから落ちた！", ceiling_word());
    const int mx = m->x, my = m->y;
    // Taken off the grid before the search, so that the monster's old square reads as empty when a
    // landing spot is tested below.
    level.monster_grid[mx][my] = nullptr;
    map_spot spot{};
    bool found = false;
    // An eel in water is not dragged onto dry land: if the hero's square has no water, the search
    // is skipped and the eel stays where it was.
    bool pulled_back = m->data->sp_class == S_eel && is_water(mx, my) && !is_water(hero.x, hero.y);
    for (int tries = 0; !pulled_back && tries < fall_spot_tries; ++tries) {
        if (!enexto(&spot, hero.x, hero.y, hero_monst.data))
            break;
        // Only the first pass moves the monster onto the hero's square. Later passes just look for
        // another landing spot, because a worm's advance can fill the one offered.
        if (tries == 0) {
            display_location(mx, my);
            m->x = static_cast<std::int8_t>(hero.x);
            m->y = static_cast<std::int8_t>(hero.y);
            level.monster_grid[hero.x][hero.y] = m;
            if (mon_worm_number(m) != 0)
                advance_worm(m);
        }
        if (!level.monster_grid[spot.x][spot.y]) {
            found = true;
            break;
        }
    }
    // The monster may have been moved to the hero's square or, if the search was skipped or failed
    // at once, not moved at all. Writing back mx and my restores it in both cases.
    if (!found) {
        // Back where it was, with the hero still overhead.
        if (level.monster_grid[m->x][m->y] == m)
            level.monster_grid[m->x][m->y] = nullptr;
        m->x = static_cast<std::int8_t>(mx);
        m->y = static_cast<std::int8_t>(my);
        level.monster_grid[mx][my] = m;
        display_location(hero.x, hero.y);
        msg_plain("あなたが落ちることで%sは引き戻された！", mname_def_cap(m));
        return false;
    }
    land_hero_at(spot.x, spot.y, true);
    guess_hero_position(m);
    display_location(hero.x, hero.y);
    if (hero_monst.data->sp_class != S_piercer)
        return false;
    obj* helmet = which_armor(m, mask_helmet);
    const int material = helmet ? kind_material(object_kinds[helmet->otyp]) : 0;
    if (helmet && material >= material_metal_first && material <= material_metal_last) {
        msg_your("攻撃は%sの%sをかすめただけだった．", mname_def(m), helmet_word(helmet));
    } else if (rn_1_to(20) < mon_armor_class(m) + 3) {
        msg_plain("%sはもう少しで落ちてきた針(あなた)で傷つくところだった！", mname_def_cap(m));
    } else {
        msg_plain("%sは落ちてきた針(あなた)で傷ついた！", mname_def_cap(m));
        m->hit_points -= rn_dice(3, 6);
        if (m->hit_points <= 0) {
            slay_monster(m);
            return true;
        }
    }
    return false;
}

// The monster comes upon the hiding hero, who is found. True when the
// monster died of it.
bool find_hidden_hero(monst* m)
{
    if (!spots(m))
        mark_unseen_monster(m->x, m->y);
    // Hiding ends whatever follows, even when the falling hero finds no landing spot and stays
    // where he is.
    hero.state_bits &= ~state_hidden;
    if ((hero_monst.data->sp_flags1 & m1_hides) && hero.cur_form != PM_TRAPPER)
        return hero_falls_from_ceiling(m);
    obj* top = level.object_grid[hero.x][hero.y];
    if (!sees_monster(m)) {
        msg_plain("何者かがあなたが隠れているところを移動しようとした．");
    } else if (hero.cur_form == PM_TRAPPER
               || (hero_monst.data->sp_class == S_eel && is_water(hero.x, hero.y))) {
        msg_plain("待て，%s！%sという名の%sが隠れている！", mname_unadorned(m), player_name,
                  hero_monst.data->sp_name);
    } else if (top) {
        // An egg shown under the hero must not tell whether it is the
        // hero's own kind's.
        std::int8_t saved = top->enchant;
        if (top->otyp == KIND_EGG)
            top->enchant = 0;
        const char* what = obj_full_name(top);
        top->enchant = saved;
        msg_plain("待て，%s！%sという名の%sが%sの下に隠れている！", mname_unadorned(m),
                  player_name, hero_monst.data->sp_name, what);
    } else {
        impossible("hiding under nothing?");
    }
    display_location(hero.x, hero.y);
    return false;
}

// The monster touches the hero who mimics something in a mimic's form.
void find_mimicking_hero(monst* m)
{
    const bool holding = holds_victims(hero_monst.data);
    if (!spots(m))
        mark_unseen_monster(m->x, m->y);
    if (!holding || sees_monster(m))
        msg_plain("待て，%s！それは%sという名の%sだ！", mname_unadorned(m), player_name,
                  hero_monst.data->sp_name);
    else
        msg_plain("何者かがあなたの上にのしかかった．");
    if (holding)
        hero.ustuck = m;
    hero_monst.m_ap_type = disguise_none;
    hero_monst.disguise = 0;
    display_location(hero.x, hero.y);
}

// The monster comes upon the hero who looks like an object.
void find_hero_as_object(monst* m)
{
    if (!spots(m))
        mark_unseen_monster(m->x, m->y);
    if (sees_monster(m))
        msg_plain("待て，%s！その%sは%sという名の%sだ！", mname_unadorned(m),
                  disguise_object_word(&hero_monst), player_name, hero_monst.data->sp_name);
    else
        msg_plain("%sは%s！", "何か",
                  (m->data->sp_flags2 & m2_likes_gold) && hero_monst.disguise == KIND_GOLD_PIECE
                      ? "あなたを拾おうとした" : "無視した");
    if (hero_is_helpless()) {
        static char text[128];
        std::snprintf(text, sizeof text, "あなたはふたたび%sになった．",
                      hero_is_polymorphed() ? hero_monst.data->sp_name : "自分自身");
        resume_after_helpless(text);
    }
}

// The lycanthrope calls its pack, and the hero is told what he notices.
void call_for_pack(monst* m, bool youseeit)
{
    char name[64] = "何か";
    int seen = 0;
    int came = call_were_pack(m, name, sizeof name, &seen);
    // A hero who sees both the caller and at least one of the pack gets no further line after the
    // call itself.
    if (youseeit) {
        msg_plain("%sは助けを呼んだ！", mname_def_cap(m));
        if (came == 0)
            msg_plain("しかし何も来なかった．");
        else if (seen == 0)
            msg_plain("何者かに囲まれたような気がする．");
        return;
    }
    const char* from = "";
    if (!hero_is_deaf())
        msg_plain("何かが%s！", growl_word(m));
    else
        from = "どこからともなく";
    if (came == 0)
        return;
    if (seen == 0)
        msg_plain("何者かに囲まれたような気がする．");
    else
        msg_plain("%sが%s現れた！", name, from);
}

// Outcome of a blow of claw, bite and the like, or -1 when the slot does
// not count as an attack at all.
int claw_like_slot(monst* m, const species_attack* a, int i, int tmp, bool range2, bool foundyou,
                   bool* wild_missed)
{
    if (range2)
        return attack_missed;
    // An armed monster in its right mind will not touch a cockatrice form with its bare body.
    // Confusion or conflict lifts the restraint.
    if (m->wielded && !mon_confused(m) && !prop_in_force(prop_conflict)
        && (hero.cur_form == PM_COCKATRICE || hero.cur_form == PM_CHICKATRICE))
        return attack_missed;
    // The monster struck at the wrong square. Setting the flag makes the main loop skip its
    // remaining slots, except for magic.
    if (!foundyou) {
        report_wild_miss(m, a);
        *wild_missed = true;
        return attack_missed;
    }
    // Later slots roll on a larger die and so land less often: with a target of 12, slot 0 lands
    // on 11 of 20 rolls and slot 2 on 11 of 22. A roll equal to the target is the near miss.
    int j = rn_1_to(20 + i);
    if (j < tmp) {
        // A kick glances off a thick hide unnoticed: not even a miss.
        if (a->type == AT_KICK && (hero_monst.data->sp_flags1 & m1_thick_hide))
            return attack_missed;
        return mon_hits_hero(m, a);
    }
    report_mon_miss(m, j == tmp, a);
    return attack_missed;
}

int weapon_slot(monst* m, const species_attack* a, int i, int tmp, bool range2, bool foundyou,
                bool* wild_missed)
{
    if (range2) {
        if (!hero_on_rogue_level())
            throw_at_hero(m);
        return attack_missed;
    }
    if (m->weapon_check == 1 || !m->wielded) {
        m->weapon_check = 3;
        if (mon_equip_weapon(m) != 0)
            return attack_missed;
    }
    if (!foundyou) {
        report_wild_miss(m, a);
        *wild_missed = true;
        return attack_missed;
    }
    // May still be null after the attempt to equip; the blow then goes ahead without a bonus or a
    // swing message.
    mon_attack_weapon = m->wielded;
    // The weapon's bonus counts for this slot alone.
    if (mon_attack_weapon) {
        tmp += weapon_hit_value(mon_attack_weapon, &hero_monst);
        announce_weapon_swing(m, mon_attack_weapon);
    }
    int j = rn_1_to(20 + i);
    mon_attack_roll = j;
    if (j < tmp)
        return mon_hits_hero(m, a);
    report_mon_miss(m, j == tmp, a);
    return attack_missed;
}

int engulf_slot(monst* m, const species_attack* a, int i, int tmp, bool range2, bool foundyou,
                bool youseeit, int* last_roll)
{
    if (range2)
        return attack_missed;
    // Unlike claws and weapons, an engulfer that misjudges the hero's square sets no wild miss
    // flag, so its later slots still go ahead.
    if (!foundyou) {
        if (m->data->sp_flags1 & m1_animal)
            msg_plain("%sは息を吸いこんだ！", mname_def_cap(m));
        else if (youseeit)
            msg_plain("%sは突進し，戻った！", mname_def_cap(m));
        else
            msg_you_hear("すぐそばで%s音を聞いた．",
                         m->data->sp_class == S_vortex || m->mnum == PM_AIR_ELEMENTAL
                             ? "突撃してくる" : "ピシャッという");
        return attack_missed;
    }
    // A hero already inside is engulfed again without a roll. When the cooldown prevents a roll,
    // *last_roll keeps its earlier value; that is 0 at the start of the turn, which cannot equal a
    // target of at least 1 and so is not told as a near miss.
    bool engulfs = hero_is_engulfed();
    if (!engulfs && m->ability_cooldown == 0) {
        *last_roll = rn_1_to(20 + i);
        engulfs = *last_roll < tmp;
    }
    if (engulfs) {
        flush_glyphs_to_port(1);
        return engulf_hero(m, a);
    }
    report_mon_miss(m, *last_roll == tmp, a);
    return attack_missed;
}

// The hero lies asleep since before this turn: a blow may wake him.
bool hero_sleeps()
{
    // A value of 0 means not asleep. The strict comparison keeps a blow from waking him in the
    // same turn he fell asleep.
    return hero.asleep_since != 0 && hero.asleep_since < monster_turn_counter;
}

} // namespace

// A return of 1 tells the caller that the monster died. 0 covers the rest: a finished round, an
// attacker that left, and a turn that ended before a blow was tried.
int mon_attacks_hero(monst* m)
{
    int dist = squared_distance(m->x, m->y, hero.x, hero.y);
    // ranged measures from the hero's real square, range2 from the one the monster believes in, so
    // the two can disagree when it is mistaken about where he is.
    bool ranged = dist > 3;
    bool range2 = !mon_adjacent_to(m, m->believed_x, m->believed_y);
    bool foundyou = m->believed_x == hero.x && m->believed_y == hero.y;
    bool youseeit = sees_monster(m);
    if (!ranged)
        set_multi_count(0);

    if (m->hit_points < 1
        || ((hero.state_bits & state_underwater) && (m->data->sp_flags1 & m1_swims) == 0))
        return 0;

    if (hero_is_engulfed()) {
        if (m != hero.ustuck)
            return 0;
        m->believed_x = static_cast<std::int8_t>(hero.x);
        m->believed_y = static_cast<std::int8_t>(hero.y);
        range2 = false;
        foundyou = true;
        if (hero.state_bits & state_invulnerable)
            return 0;
    } else if (hero.usteed) {
        int r = attack_the_steed(m);
        if (r >= 0)
            return r;
    }

    // Coming upon a hidden or disguised hero costs the monster its whole turn: each branch returns
    // before a slot is tried. The monster must be in reach and right about his square.
    if (!range2 && foundyou && !hero_is_engulfed()) {
        if (hero.state_bits & state_hidden)
            return find_hidden_hero(m) ? 1 : 0;
        if (hero_monst.data->sp_class == S_mimic && hero_monst.m_ap_type != disguise_none) {
            find_mimicking_hero(m);
            return 0;
        }
        if (hero_monst.m_ap_type == disguise_object) {
            find_hero_as_object(m);
            return 0;
        }
    }

    // Worked out before a lycanthrope may change shape below, and not again afterwards. The same
    // value serves all slots; weapon_slot adds its bonus to its own copy.
    int tmp = mon_to_hit_target(m);

    if (m->data->sp_class == S_eel && mon_invisible(m) && in_sight(m->x, m->y)) {
        m->status1 &= ~ms1_invisible;
        display_location(m->x, m->y);
    }

    if (m->base_form < 0 && (m->data->sp_flags2 & m2_demon) && !range2
        && m->mnum != PM_BALROG && m->mnum != PM_SUCCUBUS && m->mnum != PM_INCUBUS
        && !mon_cancelled(m) && rn2(13) == 0)
        summon_minion_help(m);

    if (m->base_form < 0 && (m->data->sp_flags2 & m2_lycanthrope) && !range2) {
        bool human = (m->data->sp_flags2 & m2_human) != 0;
        // The human form changes one time in 5 by day and one in 3 at night (5 - 2 * 1), the
        // animal form one in 30. The draw comes before the cancelled test, so a cancelled monster
        // uses up a random number too.
        if (rn2(human ? 5 - 2 * (at_night() ? 1 : 0) : 30) == 0 && !mon_cancelled(m))
            were_change_shape(m);
        if (rn2(10) == 0 && !mon_cancelled(m))
            call_for_pack(m, youseeit);
    }

    // Unless he is engulfed, an invulnerable hero stops the turn only here, so a demon's or
    // lycanthrope's call for help has already had its chance.
    if (hero.state_bits & state_invulnerable) {
        if (m == hero.ustuck)
            msg_plain("%sは締めつけをわずかに緩めた．", mname_def_cap(m));
        else if (!range2) {
            if (spots(m))
                msg_plain("%sはあなたを攻撃しかけたが，ひっこめた．", mname_def_cap(m));
            else
                msg_plain("何者かがあなたのそばを通りぬけたような気がした．");
        }
        return 0;
    }

    if (pick_offensive_item(m)) {
        int r = apply_offensive_item(m);
        if (r == 1)
            return 1;
        if (r != 0)
            return 0;
    }

    int outcomes[species_attack_count] = {};
    // One buffer for all slots: form_attack_at may return a pointer to it and the next call may
    // overwrite it, so the attack is good only within its own pass of the loop.
    species_attack spare = {};
    bool wild_missed = false;
    int last_roll = 0;
    for (int i = 0; i < species_attack_count; ++i) {
        outcomes[i] = attack_missed;
        mon_attack_weapon = nullptr;
        const species_attack* a = form_attack_at(m, &hero_monst, i, outcomes, &spare);
        // Engulfment is asked about afresh for each slot, since an earlier slot may have swallowed
        // the hero. A skipped slot keeps attack_missed, which later slots read through outcomes.
        if ((hero_is_engulfed() && a->type != AT_ENGULF) || (wild_missed && a->type != AT_MAGIC))
            continue;

        switch (a->type) {
        case AT_CLAW: case AT_BITE: case AT_KICK: case AT_BUTT: case AT_TOUCH: case AT_STING:
        case AT_TENTACLE:
            outcomes[i] = claw_like_slot(m, a, i, tmp, range2, foundyou, &wild_missed);
            break;
        case AT_HUG:
            // A hug needs the two blows before it to have held.
            if ((!range2 && i >= 2 && outcomes[i - 1] && outcomes[i - 2]) || m == hero.ustuck)
                outcomes[i] = mon_hits_hero(m, a);
            break;
        case AT_SPIT:
            if (range2)
                outcomes[i] = spitmu(m, a);
            break;
        case AT_ENGULF:
            outcomes[i] = engulf_slot(m, a, i, tmp, range2, foundyou, youseeit, &last_roll);
            break;
        case AT_BREATH:
            if (range2)
                outcomes[i] = breath_at_hero(m, a);
            break;
        case AT_EXPLODE:
            if (!range2)
                outcomes[i] = mon_explodes_at_hero(m, a, foundyou);
            break;
        case AT_GAZE:
            // Medusa's gaze is cast from the monster loop instead.
            if (m->mnum != PM_MEDUSA)
                outcomes[i] = gaze_at_hero(m, a);
            break;
        case AT_WEAPON:
            outcomes[i] = weapon_slot(m, a, i, tmp, range2, foundyou, &wild_missed);
            break;
        case AT_MAGIC:
            outcomes[i] = range2 ? monster_spell_ray(m, a)
                                 : (mon_casts_spell(m, i, true, foundyou) ? attack_hit : 0);
            break;
        default:
            break;
        }

        if (game_context.status_refresh_wanted || game_context.status_redraw_wanted)
            refresh_status();
        // A landed blow wakes a sleeper one time in ten. The count becomes -1 rather than 0, so he
        // still counts as helpless for the rest of this round.
        if (outcomes[i] == attack_hit && hero_sleeps() && rn2(10) == 0) {
            multi_count = -1;
            wake_up_text = "あなたは起こされた．";
        }
        if (outcomes[i] == attack_attacker_died)
            return 1;
        if (outcomes[i] == attack_attacker_left)
            break;
    }
    return 0;
}

// Returns the species' own entry or a changed copy in spare. The first case that fits wins, so
// changes do not add up: an energy-draining engulfer on cooldown has its dice adjusted but stays
// an engulfer, and engulf_slot's own cooldown test holds it back.
const species_attack* form_attack_at(monst* attacker, monst* defender, int i,
                                     const int* outcomes, species_attack* spare)
{
    const species* sp = attacker->data;
    const species_attack* a = &sp->sp_attacks[i];
    bool by_hero = attacker == &hero_monst;
    obj* weapon = attacker->wielded;

    if (!system_options.seduce) {
        // Without seduction the seducers fight as plain demons.
        static constexpr species_attack plain_demon[species_attack_count] = {
            {AT_CLAW, AD_PHYS, 1, 3}, {AT_CLAW, AD_PHYS, 1, 3},
            {AT_BITE, AD_DRAIN_LEVEL, 2, 6}, {}, {}, {},
        };
        // A seducing first slot has all six slots replaced from the table, its three empty entries
        // included. A seducing attack in a later slot alone changes only its own damage type.
        if (sp->sp_attacks[0].damage_type == damage_seduce_hard) {
            *spare = plain_demon[i];
            return spare;
        }
        if (a->damage_type == damage_seduce_hard) {
            *spare = *a;
            spare->damage_type = AD_DRAIN_LEVEL;
            return spare;
        }
    }

    int dt = a->damage_type;
    // Two neighbouring slots with the same one of these damage types do not both take effect in a
    // turn: once the first has landed, the second stuns instead.
    if (i > 0 && outcomes[i - 1] > 0
        && (dt == damage_disease || dt == damage_pestilence || dt == damage_famine)
        && dt == sp->sp_attacks[i - 1].damage_type) {
        *spare = *a;
        spare->damage_type = damage_stun;
        return spare;
    }
    if (dt == damage_drain_energy && defender == &hero_monst) {
        *spare = *a;
        // Levels below 6 count as 6. At level 10 a 2d6 drain becomes 1d6 with energy of 50 or
        // less, and 1d3 if the maximum is also 20 or less. Above 120 it becomes 3d6, and 3d9 if
        // the maximum exceeds 200. In between it stays 2d6.
        int lev = hero.exp_level < 7 ? 6 : hero.exp_level;
        if (hero.energy <= 5 * lev && spare->dice > 1) {
            --spare->dice;
            if (hero.energy_max <= 2 * lev && spare->sides > 3)
                spare->sides -= 3;
        } else if (hero.energy > 12 * lev) {
            ++spare->dice;
            if (hero.energy_max > 20 * lev)
                spare->sides += 3;
        }
        return spare;
    }
    if (a->type == AT_ENGULF && attacker->ability_cooldown != 0) {
        // Not ready to engulf again: it strikes in passing.
        *spare = *a;
        // Either way the blow does 1d6. The four types tested below keep their damage type as a
        // touch; others become a physical claw.
        spare->dice = 1;
        spare->sides = 6;
        if (dt == AD_ACID || dt == AD_SHOCK || dt == AD_COLD || dt == AD_FIRE) {
            spare->type = AT_TOUCH;
        } else {
            spare->type = AT_CLAW;
            spare->damage_type = AD_PHYS;
        }
        return spare;
    }
    // A special weapon blow in the first slot turns plain when the monster is cancelled or wields
    // one of the objects listed. The hero's own attacks are exempt, and so is a species whose
    // second slot is already a plain weapon blow.
    if (i == 0 && !by_hero && a->type == AT_WEAPON && dt != AD_PHYS
        && !(sp->sp_attacks[1].type == AT_WEAPON && sp->sp_attacks[1].damage_type == AD_PHYS)) {
        bool plain = mon_cancelled(attacker)
            || (weapon && weapon->otyp == KIND_CORPSE
                && (weapon->species == PM_COCKATRICE || weapon->species == PM_CHICKATRICE))
            || (weapon
                && (weapon->artifact == artifact_stormbringer
                    || weapon->artifact == artifact_vorpal_blade));
        if (plain) {
            *spare = *a;
            spare->damage_type = AD_PHYS;
            return spare;
        }
    }
    return a;
}

void report_mon_miss(monst* m, bool near_miss, const species_attack* attack)
{
    if (!spots(m))
        mark_unseen_monster(m->x, m->y);
    if (seduction_test(m, &hero_monst, attack) != 0 && !mon_cancelled(m))
        msg_plain("%sは友好的なふりをしている．", mname_def_cap(m));
    else
        msg_plain("%sの攻撃は%sた．", mname_def_cap(m),
                  near_miss && game_flags.verbose ? "空を切っ" : "はずれ");
    stop_current_occupation();
}

void report_wild_miss(monst* m, const species_attack* attack)
{
    if (!game_flags.verbose || !in_sight(m->x, m->y))
        return;
    // 0 means no seduction is in play, and the test is asked only for the two seducing damage
    // types. An answer of 2 picks a different wording below.
    int compat = (attack->damage_type == damage_seduce || attack->damage_type == damage_seduce_hard)
        ? seduction_test(m, &hero_monst, attack) : 0;
    const char* name = mname_def_cap(m);

    // The reasons for striking the wrong square are tried in order: the monster cannot see the
    // hero, he is displaced, or he is under water. If none holds, the call had no cause and is
    // reported as impossible.
    if (mon_cannot_see_hero(m)) {
        if (compat) {
            msg_plain("%sはあなたに触ろうとしたが失敗した！", name);
            return;
        }
        const char* verb = attack->type == AT_BITE ? "噛みつく"
            : attack->type == AT_KICK ? "蹴とばす"
            : (attack->type == AT_STING || attack->type == AT_BUTT
               || (m->data->sp_flags1 & m1_no_limbs) == m1_no_limbs) ? "突進する"
            : "振り回す";
        switch (rn2(3)) {
        case 0:
            msg_plain("%sは激しく%sが，はずした！", name, verb);
            break;
        case 1:
            msg_plain("%sの攻撃はあなたの脇腹をかすめた．", name);
            break;
        default: {
            // The believed column is checked before it serves as an index; 0 or less counts as no
            // water.
            bool water = m->believed_x > 0
                && level.levl[m->believed_x][m->believed_y].typ == WATER;
            msg_plain("%sは%sを打ちつけた！", name, water ? "水" : "何もないところ");
            break;
        }
        }
        return;
    }
    const char* invisible_word = hero_is_invisible() ? "透明な" : "";
    if (hero.props[prop_displaced].extrinsic != 0) {
        if (compat)
            msg_plain("%sは%sあなたの幻影に対して%s微笑んだ．．．", name, invisible_word,
                      compat == 2 ? "魅力的に" : "誘惑的に");
        else
            msg_plain("%sはあなたの%s幻影を攻撃し，はずした！", name, invisible_word);
    } else if (hero.state_bits & state_underwater) {
        if (compat)
            msg_plain("%sはあなたの歪んだ幻影の方へ向かった．", name);
        else
            msg_plain("%sは水の反射にだまされ，はずした！", name);
    } else {
        impossible("%s attacks you without knowing your location?", name);
    }
}

// weapon_slot calls this before its to-hit roll, so the swing is told whether or not the blow
// lands.
void announce_weapon_swing(monst* m, obj* weapon)
{
    if (!game_flags.verbose || hero_is_blind()
        || (mon_invisible(m) && !hero_sees_invisible()) || mon_hidden(m))
        return;
    bool pierces = (object_kinds[weapon->otyp].kind_bits & kind_pierces) != 0;
    msg_plain("%sは%s%s．", mname_def_cap(m), obj_base_name(weapon),
              pierces ? "を突いた" : "を振りまわした");
}
