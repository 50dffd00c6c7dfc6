// The hero's blow: from the step into a monster, through the checks that
// may call it off and the to-hit number, to one or two rolled blows (or the
// cleaving sweep) and what follows each. The hit itself is the weapon-hit
// module's; this module owns the aimed-at square and its tail flag.
#include "core/combat/hero_melee.h"

#include "core/combat/combat.h"
#include "core/combat/weapon_skills.h"
#include "core/combat/weapon_damage.h"
#include "core/combat/weapon_hit.h"
#include "core/commands/command_table.h"
#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/display/glyphs.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/rooms.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/attributes.h"
#include "core/hero/body_parts.h"
#include "core/hero/capacity.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/hero_status.h"
#include "core/item_use/item_use.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_fear.h"
#include "core/monsters/monster_hiding.h"
#include "core/monsters/monster_movement.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_waking.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/objects/object_descriptions.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

#include <cstdio>

// The square the current blow is aimed at. hero_attacks_mon sets it from the hero's step, and
// hitum_cleave moves it from target to target and puts it back afterwards.
hit_spot hit_position = {0, 0};
// True when the aimed-at square is not the monster's own x, y. It is worked out again in
// resolve_melee_roll, because a sweep changes the square between blows.
bool hit_off_head = false;
// Set by check_before_attack when the weapon skips the question about a peaceful monster. While it
// is set, hero_weapon_attack strikes no second blow.
bool override_confirm = false;

namespace {

constexpr int artifact_stormbringer = 2;
constexpr int artifact_cleaver = 4;
constexpr int first_shop_room_type = 14;
// Cleared together wherever the hero provokes a monster, so that it stops holding its place.
constexpr std::uint32_t waiting_bits = strat_hold_for_hero | strat_hold_post;

// The cleave sweeps counter-clockwise first and turns about after each.
bool cleave_clockwise = false;

// Both tests are needed: ustuck is also set for a monster that merely sticks to the hero.
bool engulfed_by(const monst* m) { return hero_is_engulfed() && hero.ustuck == m; }
bool hero_confused() { return hero.props[prop_confused].intrinsic != 0; }
bool hero_stunned() { return hero.props[prop_stunned].intrinsic != 0; }
// In this state the hero neither spares a safe pet nor is asked before striking a peaceful
// monster.
bool muddled() { return hero_confused() || hero_stunned() || hero_is_hallucinating(); }
bool wields_artifact(int row) { return wielded_weapon && wielded_weapon->artifact == row; }
int role_species() { return current_role.male_species; }

bool mon_asleep(const monst* m) { return (m->status1 & ms1_asleep) != 0; }
bool mon_fleeing(const monst* m) { return (m->status1 & ms1_fleeing) != 0; }
bool mon_can_move(const monst* m) { return (m->status2 & ms2_can_move) != 0; }
bool mon_frozen(const monst* m) { return (m->status2 & ms2_frozen_timer) != 0; }

// Columns start at 1 but rows at 0.
bool on_map(int x, int y) { return x >= 1 && x < MAP_COLUMNS && y >= 0 && y < MAP_ROWS; }

// A long worm's head or tail with its segment chain cannot be stepped past.
bool is_long_worm(const monst* m)
{
    return (m->mnum == PM_LONG_WORM_YOUNG || m->mnum == PM_LONG_WORM
            || m->mnum == PM_LONG_WORM_TAIL)
        && mon_worm_number(m) != 0;
}

void stop_moving_on()
{
    set_multi_count(0);
    game_context.travel_active = false;
    game_context.travel_first_step = false;
    game_context.run_mode = 0;
}

// The hero does not walk through a pet he cannot trade places with. Returns
// 1 when the step is over, 0 when the caller swaps, -1 when the pet is no
// reason to stop.
int pet_in_the_way(monst* m)
{
    // Any of these makes the pet a target like other monsters: it goes on to the checks and the
    // blow.
    if (m->tameness == 0 || !spots_monster(m) || !game_flags.safe_pet || muddled()
        || game_context.fight_prefix || wields_artifact(artifact_stormbringer))
        return -1;
    // The roll, a chance of one in seven, is made only when uball is null.
    bool blocks = uball != nullptr || rn2(7) == 0 || is_long_worm(m);
    bool shop = false;
    if (!blocks) {
        const room* r = shop_room_at(m->x, m->y);
        shop = r && r->rtype >= first_shop_room_type && shop_is_attended(r);
    }
    // A hero standing in rock leaves a square that the pet could enter only if it passes walls.
    if (blocks || shop
        || (is_rock_like(level.levl[hero.x][hero.y].typ)
            && !(m->data->sp_flags1 & m1_passes_walls))) {
        make_monster_flee(m, rn_1_to(6), false, false);
        msg_you("止まった．%sが道にいる！", capitalize_first(namebuf_copy(mname_possessive(m))));
        stop_moving_on();
        return 1;
    }
    // A pet fit to move is swapped with at once. One that is frozen, unable to move or of speed 0
    // still gives way one time in six; otherwise the step ends here.
    if ((!mon_frozen(m) && mon_can_move(m) && m->data->sp_speed != 0) || rn2(6) == 0)
        return 0;
    msg_plain("%sは動けないようだ！", mname_def_cap(m));
    stop_moving_on();
    return 1;
}

void announce_bashing()
{
    if (!not_weapon_wielded)
        return;
    // Cleared before the verbose test, so that a message suppressed now does not turn up at a
    // later blow.
    not_weapon_wielded = false;
    if (!game_flags.verbose)
        return;
    const species* form = hero_monst.data;
    if (wielded_weapon) {
        msg_you("%sで怪物をなぐりつけた．", owned_obj_name(wielded_weapon));
    } else if (!(form->sp_flags1 & m1_no_hands) && form->sp_size > 0) {
        msg_you("%s%sで怪物を%sつけた．", worn_gloves ? "グローブを付けた" : "素",
                hero_body_part(BP_HAND), role_species() == PM_MONK ? "打ち" : "なぐり");
    }
}

// The leprechaun may sidestep the blow; true when it got away.
bool leprechaun_dodges(monst* m)
{
    if (m->data->sp_class != S_leprechaun || mon_frozen(m) || mon_asleep(m)
        || (m->status2 & ms2_confused) || !(m->status1 & ms1_can_see) || rn2(7) != 0)
        return false;
    // This makes a real move of the monster. Result 2 counts as an escape without looking at its
    // position; otherwise it got away if it no longer stands on the aimed-at square.
    const int result = monster_move_step(m, 0);
    return result == 2 || m->x != hit_position.x || m->y != hit_position.y;
}

// The telepathy that finds a hidden monster: any while blind, else worn.
bool finds_hidden_by_mind()
{
    return (hero_is_blind() ? hero_has_telepathy() : hero_has_extrinsic_telepathy())
        || hero_detects_monsters();
}

}  // namespace

// True means the step is over, whether or not a blow fell; false lets the caller carry on with the
// move. The order is fixed: pet, aimed-at square, checks that may call the blow off, the hero's
// own fitness, then the blow.
bool hero_attacks_mon(monst* m)
{
    const int pet = pet_in_the_way(m);
    if (pet >= 0)
        return pet == 1;

    // Cleared before check_before_attack, which may set it again; otherwise the exemption from an
    // earlier blow would still hold for this one.
    override_confirm = false;
    // Taken from the hero's direction and not from the monster's position. A hero at 10,5 stepping
    // right aims at 11,5; if the monster's own square is 13,5, the blow is off the head.
    hit_position.x = static_cast<signed char>(hero.x + hero.dx);
    hit_position.y = static_cast<signed char>(hero.y + hero.dy);
    hit_off_head = hit_position.x != m->x || hit_position.y != m->y;

    if (check_before_attack(m, wielded_weapon))
        return true;

    // Stays false when the hero is unable to strike. The function still returns true then, so he
    // does not walk into the monster.
    bool attacked = false;
    if (hero_is_polymorphed() && lacks_real_attacks(hero_monst.data)) {
        msg_you("物理的に怪物を攻撃するすべがない．");
        m->strategy &= ~waiting_bits;
    } else if (!too_burdened_to_act("あなたは物をたくさん持ちすぎて戦えない．")
               && !exertion_penalty()) {
        attacked = true;
    }

    if (attacked) {
        // Settled before the blow, because hero_weapon_attack reads two_weapon to choose between a
        // sweep, one blow and two.
        if (hero.two_weapon && !two_weapon_allowed())
            end_two_weapon();
        announce_bashing();
        exercise_attr(attr_str, true);
        hero_smudges_engraving(3);
        if (leprechaun_dodges(m)) {
            msg_you("大きく外して前につまづいた．");
            return false;
        }
        // The result is not needed here, but m is still used below after a killing blow, so its
        // record must remain readable until this function returns.
        if (!hero_is_polymorphed())
            hero_weapon_attack(m, &hero_monst.data->sp_attacks[0]);
        else
            hero_form_attacks(m);
        m->strategy &= ~waiting_bits;
    }

    // A monster fought blind stays marked where it was struck.
    if (game_context.fight_prefix && m->hit_points > 0 && !sees_monster(m)
        && !senses_monster(m)) {
        const int x = hero.x + hero.dx, y = hero.y + hero.dy;
        if (!glyph_is_invisible(level.levl[x][y].glyph) && !engulfed_by(m))
            mark_unseen_monster(x, y);
    }
    return true;
}

// Returns true when the step ends without a blow. The tests run from the least known monster to
// the best known: unseen, disguised, hidden, sensed, and last the question about a peaceful one.
bool check_before_attack(monst* m, obj* weapon)
{
    m->strategy &= ~waiting_bits;
    // Inside the engulfer, or with the fight prefix, all the checks are skipped, the question
    // about peaceful monsters included.
    if (engulfed_by(m) || game_context.fight_prefix)
        return false;

    const int x = hit_position.x, y = hit_position.y;
    // Read once, before anything is redrawn. The tests below depend on what the player saw when he
    // chose the step, even after display_location has changed the square.
    const int g = shown_glyph_at(x, y);
    const bool conceals = (m->data->sp_flags1 & m1_conceals) != 0;
    const bool no_shape_guard = !hero_protected_from_shape_changers();

    // A warning or an unseen-monster marker already on the square counts as knowing of the
    // monster. A concealing monster that hides from a sighted hero is left to the hidden case
    // below.
    if (!spots_monster(m) && !glyph_is_warning(g) && !glyph_is_invisible(g)
        && !(!hero_is_blind() && mon_hidden(m) && conceals)) {
        msg_plain("ちょっと待った！姿の見えない%sがいる！", "何か");
        mark_unseen_monster(x, y);
        // A squared distance of at most 2 means adjacent: a diagonal neighbour gives 1 + 1 = 2,
        // two squares in a line give 4.
        const int ddx = m->x - hero.x, ddy = m->y - hero.y;
        if (m->m_ap_type != disguise_none && no_shape_guard && ddx * ddx + ddy * ddy <= 2
            && !hero.ustuck && !mon_fleeing(m) && has_damage_type(m->data, AD_STICKY))
            hero.ustuck = m;
        wake_monster(m, true);
        return true;
    }

    if (m->m_ap_type != disguise_none && no_shape_guard && !senses_monster(m)
        && !glyph_is_warning(g)) {
        // On a marked square the disguise falls and the blow goes ahead at once, without the later
        // question. Elsewhere bumping into the disguise uses up the step.
        if (glyph_is_invisible(g)) {
            reveal_disguised_monster(m);
            return false;
        }
        bump_into_mimic(m);
        return true;
    }

    if (mon_hidden(m) && !sees_monster(m) && !glyph_is_warning(g)
        && (conceals || m->data->sp_class == S_eel)) {
        m->status1 &= ~(ms1_hidden | ms1_asleep);
        display_location(m->x, m->y);
        if (glyph_is_invisible(g)) {
            reveal_disguised_monster(m);
            return false;
        }
        // A hero whose mind finds the monster is not surprised and goes on to the remaining
        // checks. For others the discovery ends the step.
        if (!finds_hidden_by_mind()) {
            if (!hero_is_blind() && hero_is_hallucinating()) {
                msg_plain("%s%sが現れた！", m->tameness ? "手なづけられた" : "野生の",
                          mname_called_form(m));
            } else if (!hero_is_blind() && (!is_water(m->x, m->y) || hero_underwater())) {
                // The message needs an object to name; with none on the square nothing is said,
                // but the step still ends.
                if (obj* top = level.object_grid[m->x][m->y])
                    msg_plain("待て！%sの下に%sが隠れている！", obj_full_name(top),
                              mname_called_form(m));
            } else {
                msg_plain("待て！怪物が隠れている！");
            }
            return true;
        }
    }

    if ((mon_hidden(m) || m->m_ap_type != disguise_none) && senses_monster(m)) {
        m->status1 &= ~ms1_hidden;
        wake_monster(m, true);
    }

    if (game_flags.confirm && mon_peaceful(m) && !muddled()) {
        if (weapon && weapon->artifact == artifact_stormbringer) {
            override_confirm = true;
        } else if (spots_monster(m)) {
            char question[msg_max_length + 1];
            std::snprintf(question, sizeof question, "本当に%sを攻撃するの？", mname_def(m));
            if (!confirm_yes_no((game_flags.confirm_actions & 0x10) != 0, question)) {
                // Declining costs no game time, yet true is returned so that the hero does not
                // step forward instead.
                game_context.time_passed = false;
                return true;
            }
        }
    }
    return false;
}

void check_knightly_conduct(monst* m)
{
    // A record of -9 is still judged; from -10 down there is neither message nor penalty.
    if (hero.align_record < -9)
        return;
    if (role_species() == PM_KNIGHT && hero.align_type == 1
        && (!mon_can_move(m) || mon_asleep(m)
            || (mon_fleeing(m) && !(m->status1 & ms1_wants_revenge)))) {
        msg_you("これは卑怯な行いだ！");
        adjust_align_record(-1);
    } else if (role_species() == PM_SAMURAI && mon_peaceful(m)) {
        msg_you("無実の者を攻撃するのは不名誉だ！");
        adjust_align_record(-1);
    }
}

// The blow lands when a roll of 1 to 20 is below the result. At level 8 against armour class 4
// with no other bonus it is 1 + 8 + 4 = 13, so 1 to 12 hit. This is no mere query: it can wake or
// free the monster and judge the hero's conduct, so call it once per blow.
int hero_to_hit(monst* m, int attack_type, obj* weapon, int* counter, int* armor_penalty)
{
    *armor_penalty = 0;
    const bool own_form = !hero_is_polymorphed();
    const int level = own_form ? hero.exp_level : hero_monst.data->sp_level;
    int to_hit = 1 + hero.luck + hero.luck_bonus + attr_hit_bonus() + mon_armor_class(m)
        + hero.hit_bonus + level;

    // Must come before the sleep and movement flags are changed below, since conduct depends on
    // them. The counter keeps a second weapon's blow from being judged again.
    if (*counter == 0)
        check_knightly_conduct(m);
    ++*counter;

    if (m->status1 & ms1_stunned)
        to_hit += 2;
    if (mon_fleeing(m))
        to_hit += 2;
    if (mon_asleep(m)) {
        // The sleeper wakes even if the blow then misses, and a following second blow no longer
        // earns this bonus.
        m->status1 &= ~ms1_asleep;
        to_hit += 2;
    }
    if (!mon_can_move(m)) {
        to_hit += 4;
        // One time in ten the attack itself frees the monster, after the bonus for this blow has
        // been counted.
        if (rn2(10) == 0) {
            m->status2 |= ms2_can_move;
            m->status2 &= ~ms2_frozen_timer;
        }
    }

    if (own_form && role_species() == PM_MONK) {
        if (worn_armor) {
            *armor_penalty = current_role.spell_armor;
            to_hit -= *armor_penalty;
        } else if (!wielded_weapon && !worn_shield) {
            // At level 8 this adds 8 / 3 + 2 = 4.
            to_hit += hero.exp_level / 3 + 2;
        }
    }

    if (m->data->sp_flags2 & m2_orc) {
        const bool elf = own_form ? current_race.male_species == PM_ELF
                                  : (hero_monst.data->sp_flags2 & m2_elf) != 0;
        if (elf)
            to_hit += 1;
    }

    const int load = current_encumbrance();
    // The penalty grows by two a step: loads 1, 2 and 3 cost 1, 3 and 5.
    if (load > 0)
        to_hit -= 2 * load - 1;
    if (hero.trap_turns)
        to_hit -= 3;

    if (attack_type == AT_WEAPON || attack_type == AT_CLAW) {
        if (weapon)
            to_hit += weapon_hit_value(weapon, m);
        to_hit += weapon_hit_bonus(weapon);
    } else if (attack_type == AT_KICK
               && (role_species() == PM_SAMURAI || role_species() == PM_MONK)) {
        to_hit += weapon_hit_bonus(nullptr);
    }
    return to_hit;
}

bool hero_weapon_attack(monst* m, const species_attack* attack)
{
    int counter = 0, armor_penalty = 0;
    int to_hit = hero_to_hit(m, attack->type, wielded_weapon, &counter, &armor_penalty);
    int roll = rn_1_to(20);
    bool hit = roll < to_hit || hero_is_engulfed();

    // The sweep computes a number and a roll for each of its targets, so those above serve only
    // the plain blow.
    if (wields_artifact(artifact_cleaver) && !hero.two_weapon && !hero_is_engulfed()
        && !hero.ustuck && hero.cur_form != PM_GRID_BUG)
        return hitum_cleave(m, attack);

    if (roll < to_hit)
        exercise_attr(attr_dex, true);
    // Kept to tell a weapon lost during the blow from bare hands at the start. After the blow it
    // is only tested for null, as the object may be gone.
    obj* const first = wielded_weapon;
    bool alive = resolve_melee_roll(m, first, &hit, to_hit, armor_penalty, attack, roll);
    passive_response(m, wielded_weapon, hit, alive, AT_WEAPON, first && !wielded_weapon);

    // The first blow or the answer to it may have moved the monster, so it must still stand on the
    // square struck at.
    if (hero.two_weapon && !override_confirm && alive
        && level.monster_grid[hero.x + hero.dx][hero.y + hero.dy] == m) {
        to_hit = hero_to_hit(m, attack->type, swap_weapon, &counter, &armor_penalty);
        roll = rn_1_to(20);
        hit = roll < to_hit || hero_is_engulfed();
        alive = resolve_melee_roll(m, swap_weapon, &hit, to_hit, armor_penalty, attack, roll);
        if (hit)
            passive_response(m, swap_weapon, hit, alive, AT_WEAPON, !swap_weapon);
    }
    return alive;
}

bool hitum_cleave(monst* m, const species_attack* attack)
{
    int i = 0;
    while (i < compass_direction_count
           && (direction_dx[i] != hero.dx || direction_dy[i] != hero.dy))
        ++i;
    if (i == compass_direction_count) {
        impossible("hitum_cleave: unknown target direction [%d,%d,%d]?", hero.dx, hero.dy,
                   hero.dz);
        return true;
    }
    const bool clockwise = cleave_clockwise;
    // Starts two directions to one side, as the loop steps before it strikes. With the target at
    // 2, counter-clockwise starts at 4 and visits 3, 2, 1; clockwise starts at 0 and visits 1, 2,
    // 3. The target is in the middle either way.
    i = clockwise ? (i + 6) % 8 : (i + 2) % 8;
    const int deaths_before = hero.deaths;
    const hit_spot saved = hit_position;

    for (int count = 3; count > 0; --count) {
        // Adding 7 steps back by one without a negative remainder: 0 becomes 7.
        i = clockwise ? (i + 1) % 8 : (i + 7) % 8;
        const int x = hero.x + direction_dx[i], y = hero.y + direction_dy[i];
        if (!on_map(x, y))
            continue;
        monst* target = level.monster_grid[x][y];
        if (!target) {
            if (glyph_is_invisible(level.levl[x][y].glyph))
                clear_invisible_marker(x, y);
            continue;
        }
        // A fresh counter judges conduct for each target. The side targets have not been through
        // check_before_attack, so a pet or peaceful monster there is struck without a question.
        int counter = 0, armor_penalty = 0;
        const int to_hit =
            hero_to_hit(target, attack->type, wielded_weapon, &counter, &armor_penalty);
        const int roll = rn_1_to(20);
        bool hit = roll < to_hit;
        // Set before the blow is resolved, which derives hit_off_head and the place to cut a worm
        // from it.
        hit_position.x = static_cast<signed char>(x);
        hit_position.y = static_cast<signed char>(y);
        resolve_melee_roll(target, wielded_weapon, &hit, to_hit, armor_penalty, attack, roll);
        passive_response(target, wielded_weapon, hit, target->hit_points > 0, AT_WEAPON,
                         !wielded_weapon);
        // The sweep ends early when the weapon is gone or the hero's death count rose during it.
        if (!wielded_weapon || hero.deaths > deaths_before)
            break;
    }
    cleave_clockwise = !cleave_clockwise;
    hit_position = saved;
    return m->hit_points > 0;
}

// Returns whether the monster lives. The hit flag goes both ways: it comes in as the outcome of
// the roll and is cleared if the blow did no damage.
bool resolve_melee_roll(monst* m, obj* weapon, bool* hit, int to_hit, int armor_penalty,
                        const species_attack* attack, int roll)
{
    bool slice = false;
    if (weapon) {
        const int skill = object_kinds[weapon->otyp].skill;
        const bool weapon_class = weapon->oclass == CLASS_WEAPON;
        // Whether the weapon can cut a worm. The range test relies on the order of the skill
        // numbers from dagger to saber.
        slice = (weapon_class && skill >= SKILL_DAGGER && skill <= SKILL_SABER)
            || ((weapon_class || weapon->oclass == CLASS_TOOL) && skill == SKILL_AXE);
    }
    if (override_confirm && game_flags.verbose)
        msg_your("武器は血に飢えている！");

    if (!*hit) {
        // The armour is to blame when the roll would have hit without its penalty: with to_hit 10
        // and penalty 5, a 12 is blamed and a 15 is not. With no penalty this is always false on a
        // miss.
        report_melee_miss(m, attack, roll < to_hit + armor_penalty);
        return true;
    }

    const int hp_before = m->hit_points;
    const int old_hits = hero.conduct_weapon_hits;
    // Only weapons and tools made to fight with count: the skill byte of
    // armour and gems holds something else.
    if (weapon
        && (weapon->oclass == CLASS_WEAPON
            || (weapon->oclass == CLASS_TOOL && object_kinds[weapon->otyp].skill != 0)))
        ++hero.conduct_weapon_hits;
    hit_off_head = hit_position.x != m->x || hit_position.y != m->y;
    const bool alive = hit_mon_with_obj(m, weapon, hit_melee, roll);
    if (!alive)
        return false;

    // With a maximum of 20 the monster must be below 10 points. It then flees with time 0 in two
    // cases of three, else 1 to 100.
    if (rn2(25) == 0 && m->hit_points < m->max_hit_points / 2 && !engulfed_by(m)) {
        make_monster_flee(m, rn2(3) ? 0 : rn_1_to(100), false, true);
        // A fleeing monster lets go of the hero, unless it has engulfed him or his own form is the
        // one that holds.
        if (hero.ustuck == m && !hero_is_engulfed() && !holds_victims(hero_monst.data))
            hero.ustuck = nullptr;
    }
    // Unchanged hit points turn the blow into a miss for the caller's passive response, and the
    // conduct count is taken back.
    if (m->hit_points == hp_before) {
        *hit = false;
        hero.conduct_weapon_hits = old_hits;
    }
    // Comes after the no-damage test, so that a harmless blow never cuts the worm.
    if (mon_worm_number(m) && *hit)
        cutworm(m, hit_position.x, hit_position.y, slice);
    return alive;
}

void report_melee_miss(monst* m, const species_attack* attack, bool armor_to_blame)
{
    if (armor_to_blame)
        msg_your("防具は少し邪魔だ．．．");
    if (seduction_test(&hero_monst, m, attack)) {
        msg_you("%sに友好的なふりをした．", mname_def(m));
    } else if (spots_monster(m) && game_flags.verbose) {
        msg_your("%sへの攻撃は外れた．", mname_def(m));
    } else {
        msg_your("何者かへの攻撃は外れた．");
    }
    // hero_to_hit has already cleared sleep and perhaps freed the monster, so one roused that way
    // is provoked even by a miss.
    if (!mon_asleep(m) && mon_can_move(m))
        wake_monster(m, true);
}
