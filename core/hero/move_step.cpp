// The hero's move step: the tests before the move in their order, the pet
// swap, and what follows an arrival, down to the display pacing of runs.
#include "core/hero/move_step.h"

#include <cstdio>
#include <cstring>

#include "core/combat/combat.h"
#include "core/commands/dispatch.h"
#include "core/commands/input.h"
#include "core/display/default_symbols.h"
#include "core/display/display.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/timed_regions.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/arrival.h"
#include "core/hero/attributes.h"
#include "core/hero/boulders.h"
#include "core/hero/experience.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/helplessness.h"
#include "core/hero/hero_status.h"
#include "core/hero/move_test.h"
#include "core/hero/trap_list.h"
#include "core/item_use/item_use.h"
#include "core/monsters/invented_names.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/square_tests.h"
#include "core/objects/object_names.h"
#include "core/objects/objects.h"
#include "core/objects/stack_split.h"
#include "core/objects/worn_slots.h"
#include "core/options/flags.h"

namespace {

// What the step achieved: the move_attempt bits of a real change of place.
std::uint8_t move_success = 0;

// Both swap tests treat 600 as still allowed: a pet loaded to exactly 600 counts as light and can
// squeeze diagonally, and 601 fails both.
constexpr int squeeze_load_limit = 600;
// pace_run singles these values out. A runmode not named here, such as 2, gets one delay on each
// step.
constexpr int runmode_teleport = 0;
constexpr int runmode_run = 1;
constexpr int runmode_crawl = 3;

bool on_named(const level_id& id)
{
    return hero_on_named_level(id);
}

// The whole intrinsic word is tested, so a running timeout counts as much as a source bit.
bool stunned()
{
    return hero.props[prop_stunned].intrinsic != 0;
}

bool confused()
{
    return hero.props[prop_confused].intrinsic != 0;
}

// Null is allowed. A confused, stunned or hallucinating hero has no safe pets, nor does one who
// cannot spot the pet, and the pet is then handled like any other monster. True also guarantees a
// non-zero tameness, which swap_with_pet needs as the argument of rn2.
bool is_safe_pet(const monst* m)
{
    return m && m->tameness != 0 && spots_monster(m) && game_flags.safe_pet && !confused()
        && !stunned() && !hero_is_hallucinating();
}

// Full points never count as low, however few they are: a hero with 8 of 8 is fine, one with 7 of
// 8 is low. A polymorphed hero is judged by the points of his form, with 5 as the bound instead of
// 10.
bool hero_low_on_hit_points()
{
    if (hero_is_polymorphed())
        return hero.form_hp < 5 && hero.form_hp != hero.form_hp_max;
    return hero.hp < 10 && hero.hp != hero.hp_max;
}

// Steps 3: collapsing under the load.
bool collapses_under_load()
{
    const int e = current_encumbrance();
    // Encumbrance 5 or more stops any hero; 2 to 4 stops only one who is low on hit points. On the
    // air level load never matters here.
    if (on_named(named_levels.air) || !(e >= 5 || (e >= 2 && hero_low_on_hit_points())))
        return false;
    if (e < 5) {
        msg_you("へとへとで動けない．");
        exercise_attr(attr_con, false);
    } else {
        msg_plain("物を持ちすぎて倒れた．");
    }
    set_multi_count(0);
    return true;
}

// Step 5: the air level trips the walker.
bool stumbles_in_air()
{
    // rn2(4) is non-zero three times in four, so a walker who neither levitates nor flies loses
    // about three steps out of four.
    if (!on_named(named_levels.air) || rn2(4) == 0 || hero_is_levitating() || hero_is_flying())
        return false;
    switch (rn2(3)) {
    case 0:
        msg_you("その場で倒れた．");
        exercise_attr(attr_dex, false);
        break;
    case 1:
        msg_you("うまく歩けない．");
        break;
    default:
        msg_plain("空中を歩くのは難しい．");
        exercise_attr(attr_dex, true);
        break;
    }
    return true;
}

int snow_boots_kind()
{
    // The kind is searched for once and kept: -2 means not searched yet, -1 means searched without
    // success. Since the result lasts for the whole run, the kind descriptions must be settled
    // before the first call.
    static int kind = -2;
    if (kind == -2) {
        kind = -1;
        for (int k = 0; k < object_kind_count; ++k) {
            const char* look = kind_description(k);
            if (object_kinds[k].kind_class == CLASS_ARMOR && object_kinds[k].skill == ARM_BOOTS
                && look && std::strcmp(look, "雪靴") == 0) {
                kind = k;
                break;
            }
        }
        if (kind < 0)
            impossible("snow boots not found?");
    }
    return kind;
}

bool wears_snow_boots()
{
    // After a failed search the kind is -1, which no real object carries, so the answer is simply
    // false.
    const obj* boots = worn_boots;
    return boots && boots->otyp == snow_boots_kind();
}

bool resists_cold()
{
    return (hero_form().sp_resists & res_cold) != 0 || (hero_monst.worn_resists & res_cold) != 0;
}

bool is_air_elemental(const species& s)
{
    return s.sp_name && std::strcmp(s.sp_name, "風の精") == 0;
}

// Steps 6 and 7: ice makes the next move fumble.
void slip_on_ice()
{
    const species& form = hero_form();
    bool on_ice = !hero_is_levitating() && ice_at(hero.x, hero.y);
    // A hero exempt from slipping is treated as if he stood on no ice at all, so the branch below
    // also takes away fumbling that earlier ice gave him.
    if (on_ice
        && (wears_snow_boots() || resists_cold() || hero_is_flying() || form.sp_class == S_eye
            || form.sp_class == S_light || (form.sp_flags1 & m1_clings) != 0
            || form.sp_class == S_vortex || is_air_elemental(form)))
        on_ice = false;
    property& fumbling = hero.props[prop_fumbling];
    if (on_ice) {
        // The chance to slip is one in two for each step taken from an ice square, or one in three
        // with cold resistance.
        if (rn2(prop_held(prop_cold_resistance) ? 3 : 2) == 0) {
            // Clearing the timeout bits before adding 1 leaves the countdown at exactly 1,
            // whatever it was before, while the source bits outside the timeout survive. Adding
            // without clearing would lengthen a countdown already running.
            fumbling.intrinsic |= from_outside;
            fumbling.intrinsic &= ~intrinsic_timeout;
            fumbling.intrinsic += 1;
        }
    } else if ((fumbling.intrinsic & from_outside) != 0) {
        // Only the outside source is dropped; fumbling from other sources and any timeout still
        // running stay.
        fumbling.intrinsic &= ~from_outside;
    }
}

// Step 9: a stunned or confused hero staggers off in a random direction.
bool stagger(int* x, int* y)
{
    // A stunned hero staggers on every step, a confused one only when rn2(5) gives 0, one step in
    // five. Otherwise the target is left as the caller computed it.
    if (!stunned() && !(confused() && rn2(5) == 0))
        return true;
    // Directions are drawn until one leads to a square on the map that is not rock for the hero's
    // form; doors, monsters and traps are left to the later tests. hero.dx and hero.dy keep the
    // last draw, so they agree with the target handed back. After 51 failures the step ends.
    for (int tries = 0; tries < 51; ++tries) {
        random_direction();
        *x = hero.x + hero.dx;
        *y = hero.y + hero.dy;
        if (valid_map_xy(*x, *y) && !rock_blocks_species(hero.cur_form, *x, *y))
            return true;
    }
    set_multi_count(0);
    return false;
}

// Step 10: under water the current may carry the hero, and a heavy load
// keeps him from climbing out.
bool underwater_allows(int* x, int* y)
{
    if (!hero_underwater())
        return true;
    // The drift may rewrite hero.dx and hero.dy, so the target is computed again from them below.
    // If both end up 0 there is nowhere to go and the step is over.
    water_current_drift();
    if (hero.dx == 0 && hero.dy == 0) {
        set_multi_count(0);
        return false;
    }
    *x = hero.x + hero.dx;
    *y = hero.y + hero.dy;
    // A swimmer, or a rider on a swimming steed, may leave the water at encumbrance 2; others only
    // up to 1. Moving on to another water square is not limited, nor is any move on the water
    // level.
    const bool swims = prop_in_force(prop_swimming)
        || (hero.usteed && (hero.usteed->data->sp_flags1 & m1_swims) != 0);
    if (valid_map_xy(*x, *y) && !is_water(*x, *y) && !on_named(named_levels.water)
        && current_encumbrance() > (swims ? 2 : 1)) {
        msg_you("水から上がるには荷物を持ちすぎている．");
        set_multi_count(0);
        return false;
    }
    return true;
}

// Step 11: the edge of the map.
void at_map_edge(int x, int y)
{
    if (iflags.mention_walls) {
        int dx = hero.dx, dy = hero.dy;
        // A diagonal is reduced to the part that is really blocked. At the top edge going up and
        // left, the square to the left is valid, so dx becomes 0 and the message names only up. In
        // a corner neither test succeeds and the diagonal is named.
        if (dx != 0 && dy != 0) {
            if (valid_map_xy(x, hero.y))
                dx = 0;
            else if (valid_map_xy(hero.x, y))
                dy = 0;
        }
        msg_you("すでにできるだけ%sに動いている．", direction_word(dir_from_delta(dx, dy)));
    }
    set_multi_count(0);
}

// Step 12: a known trap, or seen water or lava felt ahead by a blind hero.
// False when a rushing hero stops in front of it.
bool known_hazard_allows(int x, int y)
{
    trap* t = trap_at(x, y);
    const bool seen_trap = t && t->seen;
    // Only the blind hero needs this test, and only for liquid he has seen before: seenv is 0 for
    // a square never seen. One who levitates, flies or clings is not stopped by it.
    const bool liquid = hero_is_blind() && !hero_is_levitating() && !hero_is_flying()
        && !hero_clings() && is_water_or_lava(x, y) && level.levl[x][y].seenv != 0;
    if (!seen_trap && !liquid)
        return true;
    // In run modes 0 and 1 the hazard ends the repetition but the hero still steps onto it. From
    // mode 2 up he halts in front of it.
    if (game_context.run_mode < 2) {
        set_multi_count(0);
        return true;
    }
    if (iflags.mention_walls) {
        if (seen_trap) {
            // A hallucinating hero is told a trap kind drawn at random from 1 to 23 instead of the
            // real one.
            const int kind = hero_is_hallucinating() ? 1 + rn2_display(23) : t->kind;
            msg_you("%sの手前で止まった．", an(trap_name(kind)));
        } else {
            msg_you("%sの端で止まった．", liquid_or_halluc(lava_at(x, y) ? "溶岩" : "水"));
        }
    }
    set_multi_count(0);
    // Halting in front of the hazard costs no time.
    game_context.time_passed = false;
    return false;
}

void pull_free(monst* holder)
{
    msg_you("%sをひきはなした．", mname_def(holder));
    // The hold is only a pointer on the hero's side, so clearing it ends the hold; the message has
    // to come first, while the caller's holder is still the one being named.
    hero.ustuck = nullptr;
}

// Step 13: the monster holding the hero. False when it keeps him.
bool holder_lets_go(int x, int y)
{
    monst* holder = hero.ustuck;
    // Moving straight at the holder is not an escape; it passes here and is dealt with as an
    // attack further on.
    if (!holder || (x == holder->x && y == holder->y))
        return true;
    const int ddx = hero.x - holder->x, ddy = hero.y - holder->y;
    // The squared distance of a neighbour is at most 2, as at offset (1,1). Offset (2,0) gives 4:
    // the two have drifted apart, so the hold lapses silently.
    if (ddx * ddx + ddy * ddy > 2) {
        hero.ustuck = nullptr;
        return true;
    }
    // If the hero's own form is the one that holds victims, he is the holder and can let go at
    // will.
    if (holds_victims(&hero_form())) {
        msg_you("%sを放した．", mname_def(holder));
        hero.ustuck = nullptr;
        return true;
    }
    const bool can_move = (holder->status2 & ms2_can_move) != 0;
    // Draws 0 to 2 free the hero: 3 chances in 40 against a holder that can move, 3 in 8 against
    // one that cannot.
    const int r = rn2(can_move ? 40 : 8);
    if (r <= 2) {
        pull_free(holder);
        return true;
    }
    // A draw of 3 against a helpless holder wakes it and sets its frozen timer to 1, so its
    // helplessness is about to end. The hero is still held unless the tame case below frees him.
    if (r == 3 && !can_move) {
        holder->status2 = (holder->status2 & ~ms2_frozen_timer) | 1;
        holder->status1 &= ~ms1_asleep;
    }
    // A tame holder lets go on any draw, unless conflict is in force or it is confused.
    if (holder->tameness != 0 && !prop_in_force(prop_conflict)
        && (holder->status2 & ms2_confused) == 0) {
        pull_free(holder);
        return true;
    }
    msg_you("%sから逃げられない！", mname_def(holder));
    set_multi_count(0);
    return false;
}

bool sees_plainly(const monst* m)
{
    // A monster disguised as furniture or an object does not count as seen, so a run does not stop
    // and give it away, unless the hero is protected from shape changers. Sensing it overrides
    // every one of these conditions.
    const bool plain = !hero_is_blind() && (!mon_invisible(m) || hero_sees_invisible())
        && !mon_hidden(m)
        && ((m->m_ap_type != disguise_furniture && m->m_ap_type != disguise_object)
            || hero_protected_from_shape_changers());
    return plain || senses_monster(m);
}

// Step 16: the monster in the way. True when it took the action.
bool deal_with_monster(monst* m, int x, int y)
{
    const bool safe = is_safe_pet(m);
    // Walking into a safe pet does not break a repeated move, since the two will change places;
    // the fight prefix or any other monster does.
    if (!safe || game_context.fight_prefix)
        set_multi_count(0);
    const bool marker = glyph_is_invisible(level.levl[x][y].glyph);
    // With no_pickup set, outside travel, the hero never attacks a monster he has spotted or whose
    // place he has marked. He bumps a mimic, excuses himself to a peaceful one or remarks on the
    // rest, and the step ends there.
    if (game_context.no_pickup && !game_context.travel_active && (spots_monster(m) || marker)) {
        if (m->m_ap_type != disguise_none && !senses_monster(m)
            && !hero_protected_from_shape_changers())
            bump_into_mimic(m);
        else if (mon_peaceful(m) && !hero_is_hallucinating())
            msg_plain("ちょっとごめんなさいよ，%sさん．", mname_unadorned(m));
        else
            msg_you("%sのそばに移動した．", mname_def(m));
        return true;
    }
    const bool hides_under_things =
        (m->data->sp_flags1 & m1_conceals) != 0 || m->data->sp_class == S_eel;
    // A hidden monster the hero does not sense is left alone and the step goes on. The exceptions
    // are the fight prefix and creatures that conceal themselves or are eels, which are attacked
    // unless they are safe pets. The result of hero_attacks_mon then decides whether the step
    // continues.
    if (game_context.fight_prefix || !mon_hidden(m) || senses_monster(m)
        || (hides_under_things && !safe))
        return hero_attacks_mon(m);
    return false;
}

// Step 17: the fight prefix against iron bars with a weapon in hand.
bool strike_iron_bars(int x, int y)
{
    if (!game_context.fight_prefix || level.levl[x][y].typ != IRONBARS || !wielded_weapon)
        return false;
    obj* weapon = wielded_weapon;
    // A fragile weapon leaves the inventory before the blow. The last one must first be taken out
    // of the wield slot, or the slot would still point at an object no longer carried; from a
    // larger stack one piece is split off and the rest stays in hand.
    if (object_is_fragile(weapon)) {
        if (weapon->quan < 2)
            set_wield_slot(nullptr);
        else
            weapon = splitobj(weapon, 1);
        remove_from_invent(weapon);
    }
    hit_iron_bars(weapon, hero.x, hero.y, x, y, 1, 1);
    return true;
}

bool form_explodes()
{
    // An explosion needs a polymorphed form with an exploding attack; the hero's own form never
    // explodes.
    if (!hero_is_polymorphed())
        return false;
    for (const species_attack& a : hero_form().sp_attacks)
        if (a.type == AT_EXPLODE)
            return true;
    return false;
}

// Step 18: attacking what is not a monster.
void attack_nothing(int x, int y)
{
    const bool explode = form_explodes();
    // Computed before the display changes, this decides whether the blow met an obstacle or went
    // through empty air.
    const bool solid = !walkable_spot(x, y);
    obj* thing = nullptr;
    if (!hero_underwater()) {
        // A boulder is the first candidate, but a statue replaces it where the map shows a statue,
        // or shows a monster glyph to a hallucinating hero, who may be taking the statue for a
        // monster.
        thing = find_kind_at(KIND_BOULDER, x, y);
        const int g = level.levl[x][y].glyph;
        const bool monster_glyph =
            glyph_is_monster(g) || glyph_is_pet(g) || glyph_is_detected(g) || glyph_is_ridden(g);
        if (glyph_is_statue(g) || (hero_is_hallucinating() && monster_glyph))
            if (obj* statue = find_kind_at(KIND_STATUE, x, y))
                thing = statue;
    }
    // The remembered object is wiped first and the one actually struck is remembered in its place.
    // The glyph used for the wording is read again only after the redraw, so the message names
    // what the map now shows.
    unmap_object_at(x, y);
    if (thing)
        remember_object_glyph(thing, true);
    display_location(x, y);
    const int glyph = level.levl[x][y].glyph;

    const char* words;
    if (thing) {
        words = simple_obj_name_indef(thing);
    } else if (hero_underwater() && !is_water(x, y)) {
        words = on_named(named_levels.water) && level.levl[x][y].typ == AIR ? "空気の泡"
                                                                            : "何もないところ";
    } else if (solid) {
        // The explanation table is indexed only after checking that the glyph is a map symbol
        // inside its bounds.
        const char* explanation = glyph_is_cmap(glyph) && glyph_to_cmap(glyph) < map_symbol_count
            ? default_map_symbols[glyph_to_cmap(glyph)].explanation
            : nullptr;
        words = level.levl[x][y].typ == STONE ? "石" : explanation ? explanation : "不明な障害物";
    } else {
        words = "何もない空中";
    }
    // The adverb appears only if something was struck: stone gives "効果なく石を攻撃した．", while an empty
    // square gives "何もない空中を攻撃した．" with no adverb.
    const char* adverb = thing || solid ? (explode ? "むだに" : "効果なく") : "";
    msg_you("%s%s%s．", adverb, words, explode ? "で爆発した" : "を攻撃した");
    set_multi_count(0);
    if (explode) {
        wake_monsters_near_hero();
        // The form has blown itself up, so its points are forced below zero before the hero
        // returns to his own shape.
        hero.form_hp = -1;
        return_to_own_form();
    }
}

// swap_ok must stay first, with value 0: swap_with_pet tests the result as a condition and takes
// any other value as a refusal.
enum swap_block { swap_ok, swap_pinned, swap_grid_bug, swap_no_room, swap_too_tight };

// Step 27.3: why the pet and the hero cannot change places.
swap_block swap_refusal(monst* pet, int old_x, int old_y, bool boulder_here)
{
    const bool diagonal = hero.dx != 0 && hero.dy != 0;
    // The pet is still on its own square here, so its trap and a boulder lying on the same square
    // tell whether it is pinned in a pit.
    const trap* t = trap_at(pet->x, pet->y);
    if (mon_trapped(pet) && t && (t->kind == TRAP_PIT || t->kind == TRAP_SPIKED_PIT)
        && find_kind_at(KIND_BOULDER, pet->x, pet->y))
        return swap_pinned;
    // Grid bugs never move diagonally, so the pet could not reach the hero's old square.
    if (diagonal && pet->mnum == PM_GRID_BUG)
        return swap_grid_bug;
    // A square with a boulder can be shared only by a pet of size 0 carrying at most 600. An empty
    // pack skips the weighing.
    const bool light = pet->data->sp_size == 0
        && (!pet->minvent || mon_carried_weight(pet) <= squeeze_load_limit);
    if (boulder_here && !light)
        return swap_no_room;
    // The two squares beside the diagonal are (pet x, old y) and (old x, pet y). If both are rock
    // for the pet's species, a pet of size 3 or more, or with a load above 600, does not fit
    // between them. One open side is enough to pass.
    if (diagonal && rock_blocks_species(pet->mnum, pet->x, old_y)
        && rock_blocks_species(pet->mnum, old_x, pet->y)
        && (pet->data->sp_size >= 3 || mon_carried_weight(pet) > squeeze_load_limit))
        return swap_too_tight;
    return swap_ok;
}

void pet_trap_outcome(monst* pet)
{
    // Deadly terrain is checked before the trap and counts as outcome 2, the pet's death; mintrap
    // is not called then.
    const int outcome = terrain_hazard_for_monster(pet) ? 2 : mintrap(pet);
    switch (outcome) {
    case 0:
        break;
    case 1:
    case 3:
        // The pet survived but was hurt or caught by a trap the hero moved it into, so its loyalty
        // and his alignment suffer, the latter by 3.
        provoke_pet_abuse(pet);
        adjust_align_record(-3);
        break;
    case 2:
        // The death is charged to the hero as a kill, with experience that depends on how many of
        // the species have died. Three times in four he is also blamed for it: his god's anger
        // rises by one and his alignment drops by 15.
        ++hero.conduct_kills;
        add_exp_and_score(exp_for_kill(pet, species_vitals[pet->mnum].died), 0);
        check_level_up();
        if (rn2(4) != 0) {
            msg_plain("このような形でペットを失うとは罪深いことだと思った．");
            ++hero.god_anger;
            adjust_align_record(-15);
        }
        break;
    default:
        msg_plain("that's strange, unknown mintrap result!");
        break;
    }
}

// Step 27: changing places with a pet on the target.
void swap_with_pet(monst* pet, int old_x, int old_y, bool boulder_here)
{
    if (mon_trapped(pet)) {
        // The chance of turning on the hero is one in its tameness: a pet of tameness 5 rebels one
        // time in five, one of tameness 1 without fail. A rebel loses its tameness, peace and
        // leash, but the swap below still goes on.
        if (rn2(pet->tameness) == 0) {
            pet->tameness = 0;
            pet->status2 &= ~ms2_peaceful;
            pet->status1 &= ~ms1_asleep;
            if ((pet->status2 & ms2_leashed) != 0)
                release_leash(pet, true);
            monster_growl(pet);
        } else {
            monster_yelp(pet);
        }
    }
    // The hero has already been moved onto the pet's square. He is put back for a moment so that
    // the pet can be uncovered and drawn there, then moved forward again.
    hero.x = static_cast<std::uint8_t>(old_x);
    hero.y = static_cast<std::uint8_t>(old_y);
    pet->status1 &= ~ms1_hidden;
    if (pet->m_ap_type != disguise_none)
        reveal_disguised_monster(pet);
    else if (pet->tameness == 0)
        display_location(pet->x, pet->y);
    hero.x = static_cast<std::uint8_t>(pet->x);
    hero.y = static_cast<std::uint8_t>(pet->y);

    // A refusal undoes the caller's move for hero and steed alike. hero_move_step_core then finds
    // the position unchanged and skips the arrival. The pet stays on its square, though what
    // happened above, such as losing its tameness, remains.
    if (const swap_block refusal = swap_refusal(pet, old_x, old_y, boulder_here)) {
        hero.x = static_cast<std::uint8_t>(old_x);
        hero.y = static_cast<std::uint8_t>(old_y);
        if (hero.usteed) {
            hero.usteed->x = static_cast<std::int8_t>(old_x);
            hero.usteed->y = static_cast<std::int8_t>(old_y);
        }
        if (refusal == swap_grid_bug)
            msg_you("止まった．%sは斜めに動けない．", upstart_copy(mname_possessive(pet)));
        else if (refusal == swap_no_room)
            msg_you("止まった．%sはあなたのいるのと同じ場所には収まらない．",
                    mname_possessive(pet));
        else if (refusal == swap_too_tight)
            msg_you("止まった．%sは通り抜けられない．", upstart_copy(mname_possessive(pet)));
        return;
    }
    // The name is copied before the pet is moved and redrawn, so the message below uses it as it
    // was on the old square.
    char name[256];
    std::snprintf(name, sizeof name, "%s", mname_possessive(pet));
    // The pet leaves its trap with the swap. Its old grid entry is cleared before it is placed, or
    // it would stand on two squares at once.
    pet->status2 &= ~ms2_trapped;
    level.monster_grid[pet->x][pet->y] = nullptr;
    map_place_mon(pet, old_x, old_y);
    display_location(old_x, old_y);
    display_location(hero.x, hero.y);
    msg_you("%s%sた．", name, pet->tameness != 0 ? "と場所を入れ換わっ" : "を怖がらせ");
    // This comes last, since the trap or terrain on the new square may kill the pet, and nothing
    // after it uses the pointer.
    pet_trap_outcome(pet);
}

// Step 37: the display keeps pace with a run.
void pace_run()
{
    if (game_context.run_mode == 0 || game_flags.runmode == runmode_teleport)
        return;
    // In this mode the screen is refreshed only on turns divisible by 7: turns 14 and 21 show the
    // hero, those between are skipped.
    if (game_flags.runmode == runmode_run && turn_counter % 7 != 0)
        return;
    if (game_flags.time)
        game_context.status_refresh_wanted = true;
    flush_glyph_buffer_on_hero();
    const int delays = game_flags.runmode == runmode_crawl ? 5 : 1;
    for (int i = 0; i < delays; ++i)
        live_port.delay_output();
}

} // namespace

void smudge_engravings_on_move(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/)
{
    // No engraving is kept yet, and the wear of one is drawn only where one
    // lies, so a step draws nothing here. Once engravings are kept, feet that
    // reach the floor wear down what lies at both ends, headstones spared.
}

bool form_cannot_move()
{
    // A form of speed 0 can still attack what is beside it, because the core asks this only after
    // the attacks.
    if (hero_form().sp_speed != 0)
        return false;
    msg_you("その場に立ちすくんだ．");
    set_multi_count(0);
    return true;
}

// Wraps the core so that the smudge is done in one place, whichever of its many returns is taken.
// move_success is cleared first, and the core sets it only on a real change of place. move_attempt
// is cleared last, because the core reads it to fill move_success.
void hero_move_step()
{
    const int old_x = hero.x, old_y = hero.y;
    move_success = 0;
    hero_move_step_core();
    if ((move_success & (move_walk | move_rush)) != 0)
        smudge_engravings_on_move(old_x, old_y, hero.x, hero.y);
    game_context.move_attempt = 0;
}

// The tests run in a fixed order, and the first that fails ends the step: load, air, ice,
// staggering, water, map edge, hazards and holder, then attacks, then the traps and terrain
// holding the hero back. Only after these does he change squares, swap with a pet and trigger the
// arrival. Returns that clear time_passed cost no turn; the others leave it as it was.
void hero_move_step_core()
{
    // Read before anything moves, because swap_refusal needs to know whether the square the hero
    // leaves holds a boulder.
    const bool boulder_here = find_kind_at(KIND_BOULDER, hero.x, hero.y) != nullptr;
    if (game_context.travel_active) {
        // A second search, with the other argument, is made only if the first finds nothing.
        if (!travel_route(false))
            travel_route(true);
        game_context.travel_first_step = false;
    }
    if (collapses_under_load())
        return;

    int x, y;
    monst* m = nullptr;
    const bool engulfed = (hero.state_bits & state_engulfed) != 0 && hero.ustuck;
    // An engulfed hero can only act on his engulfer: direction becomes zero, his position is
    // matched to its square, and it becomes the monster in the way. The tests of the outside map
    // are skipped.
    if (engulfed) {
        hero.dx = hero.dy = 0;
        hero.x = static_cast<std::uint8_t>(hero.ustuck->x);
        hero.y = static_cast<std::uint8_t>(hero.ustuck->y);
        x = hero.x;
        y = hero.y;
        m = hero.ustuck;
    } else {
        if (stumbles_in_air())
            return;
        slip_on_ice();
        // stagger and underwater_allows may replace this target and the direction together; the
        // later tests rely on both agreeing.
        x = hero.x + hero.dx;
        y = hero.y + hero.dy;
        if (!stagger(&x, &y))
            return;
        if (!underwater_allows(&x, &y))
            return;
        // This bounds check must come before the hazard, holder and grid lookups, which index the
        // map with the target.
        if (!valid_map_xy(x, y)) {
            at_map_edge(x, y);
            return;
        }
        if (!known_hazard_allows(x, y))
            return;
        if (!holder_lets_go(x, y))
            return;
        m = level.monster_grid[x][y];
        // A run stops in front of a plainly seen monster that is not a safe pet, without spending
        // time or attacking it.
        if (m && !is_safe_pet(m) && game_context.run_mode != 0 && sees_plainly(m)) {
            set_multi_count(0);
            game_context.time_passed = false;
            return;
        }
    }

    // The starting square is stored once the target is final; the swap, the leashes and the test
    // for a real move compare against it.
    hero.prev_x = hero.x;
    hero.prev_y = hero.y;
    hit_position = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};

    if (m && deal_with_monster(m, x, y))
        return;
    if (strike_iron_bars(x, y))
        return;
    // A remembered unseen monster draws a blow even without the fight prefix, unless no_pickup is
    // set. As deal_with_monster did not end the step, the blow meets no monster the hero fights.
    if (game_context.fight_prefix
        || (glyph_is_invisible(level.levl[x][y].glyph) && !game_context.no_pickup)) {
        attack_nothing(x, y);
        return;
    }
    // When the hero walks on in spite of a marker, it is removed so that it does not linger on the
    // map.
    clear_invisible_marker(x, y);
    if ((hero.dx != 0 || hero.dy != 0) && hero.usteed && steed_refuses_move(false)) {
        set_multi_count(0);
        return;
    }
    if (form_cannot_move())
        return;
    // trapmove may use up the last turn of the hold, in which case the rest of the hold is cleaned
    // up here. Getting free is not the same as moving: only a true result lets the step go on this
    // turn.
    if (hero.trap_turns != 0) {
        const bool moved = trapmove(x, y, trap_at(x, y));
        if (hero.trap_turns == 0)
            release_hero_from_trap(true);
        if (!moved)
            return;
    }
    // Mode 0 is the real test and may itself chew, dig, open a door or push a boulder. When it
    // refuses, the turn is free unless a door was opened, which counts as the action.
    if (!check_move_allowed(hero.x, hero.y, x - hero.x, y - hero.y, 0)) {
        if (!game_context.door_opened) {
            game_context.time_passed = false;
            set_multi_count(0);
        }
        return;
    }
    // The chain and ball are prepared for the move while the hero is still on his old square;
    // bc_relocate finishes the job after he has arrived.
    if (uball && !bc_drag_for_move(x, y))
        return;
    if (!region_move_hero(x, y))
        return;

    const int old_x = hero.prev_x, old_y = hero.prev_y;
    // The grid is read again just before the hero takes the square, since a pet or a hidden
    // monster that was not attacked may stand there.
    m = level.monster_grid[x][y];
    hero.x = static_cast<std::uint8_t>(hero.x + hero.dx);
    hero.y = static_cast<std::uint8_t>(hero.y + hero.dy);
    // The steed shares the rider's square, so its position must follow at once.
    if (hero.usteed) {
        hero.usteed->x = static_cast<std::int8_t>(hero.x);
        hero.usteed->y = static_cast<std::int8_t>(hero.y);
        exercise_riding();
    }
    // The hero is already on the pet's square when the swap starts, and swap_with_pet relies on
    // that. A hiding pet that is still hidden is not swapped.
    if (m && m != hero.usteed && is_safe_pet(m)
        && !((m->data->sp_flags1 & m1_hides) != 0 && mon_hidden(m)))
        swap_with_pet(m, old_x, old_y, boulder_here);

    reset_action_contexts();
    // Runs in modes 1 to 7 end on doors, rock-like squares and the types from STAIRS to ALTAR.
    // Mode 8 is left out, so it passes over them.
    if (game_context.run_mode >= 1 && game_context.run_mode <= 7) {
        const int typ = level.levl[x][y].typ;
        if (typ == DOOR || is_rock_like(typ) || (typ >= STAIRS && typ <= ALTAR))
            set_multi_count(0);
    }
    if ((hero_form().sp_flags1 & m1_conceals) != 0 || hero_form().sp_class == S_eel
        || hero.dx != 0 || hero.dy != 0)
        try_conceal_monster(&hero_monst);
    // A hero posing as furniture or an object gives the pose up as soon as he tries to move.
    if ((hero.dx != 0 || hero.dy != 0)
        && (hero_monst.m_ap_type == disguise_furniture || hero_monst.m_ap_type == disguise_object))
        hero_monst.m_ap_type = disguise_none;
    tug_leashes(old_x, old_y);

    // A refused swap or an engulfed hero leaves the position unchanged, and then none of this
    // happens. The old square is redrawn before vision is recomputed from the new one.
    if (hero.x != old_x || hero.y != old_y) {
        move_success |= game_context.move_attempt & (move_walk | move_rush);
        hero.moved = 1;
        display_location(old_x, old_y);
        recalc_vision(1);
        vibration_at_invocation_spot();
    }
    if (uball)
        bc_relocate(0);
    // Arrival effects depend on the moved flag, so traps and objects on the square do not act
    // again on a hero who stayed where he was.
    if (hero.moved)
        hero_spot_effects(true);
    pace_run();
}

namespace {

constexpr int artifact_sting = 7;

// Callers must check that there is a steed; the pointer is used without a test.
const char* steed_cap()
{
    return upstart_copy(mname_possessive(hero.usteed));
}

// "<steed>は<what>．" or "あなたは<what>．", not repeated, only with verbose.
void held_note(const char* what)
{
    if (!game_flags.verbose)
        return;
    if (hero.usteed)
        msg_no_repeat("%sは%s．", steed_cap(), what);
    else
        msg_no_repeat("あなたは%s．", what);
}

// The ball is put back on its chain only after the message, and only for the hold by a buried
// ball.
void wriggle_free(bool from_ball)
{
    const char* how = from_ball ? "鉄球をもぎ取って" : "もがいて";
    if (hero.usteed)
        msg_plain("%sは%sやっと自由になった．", steed_cap(), how);
    else
        msg_you("%sやっと自由になった．", how);
    if (from_ball)
        rechain_buried_ball();
}

bool seen_pit_at(int x, int y)
{
    const trap* t = trap_at(x, y);
    return t && t->seen && (t->kind == TRAP_PIT || t->kind == TRAP_SPIKED_PIT);
}

} // namespace

// Each call spends one attempt against the hold. Most kinds return false even on the turn that
// frees the hero, so he walks off only with his next step, and the caller clears the hold once the
// count is 0. True is returned when nothing holds him, when he passes into a seen pit, or when he
// stays in reach of a buried ball.
bool trapmove(int x, int y, trap* /*t*/)
{
    if (hero.trap_turns == 0)
        return true;
    const bool diagonal = hero.dx != 0 && hero.dy != 0;
    switch (hero.trap_kind) {
    case hold_bear_trap:
        held_note("熊の罠につかまった");
        // A diagonal pull always shortens the hold by one; a straight one does so only one time in
        // five.
        if (diagonal || rn2(5) == 0)
            --hero.trap_turns;
        if (hero.trap_turns == 0)
            wriggle_free(false);
        return false;
    case hold_pit:
        // A neighbouring pit the hero knows of can be entered directly, without climbing out
        // first; any other direction goes to climb_from_pit, which handles the attempt.
        if (seen_pit_at(x, y))
            return true;
        climb_from_pit();
        return false;
    case hold_web:
        // Sting cuts the web at once, however many turns are left, but the hero still does not
        // move this turn.
        if (wielded_weapon && wielded_weapon->artifact == artifact_sting) {
            hero.trap_turns = 0;
            msg_plain("スティングはくもの巣を切りさいた！");
            return false;
        }
        if (--hero.trap_turns == 0) {
            if (hero.usteed)
                msg_plain("%sはくもの巣を壊した．", steed_cap());
            else
                msg_you("自分でほどいた．");
        } else {
            held_note("くもの巣にひっかかった");
        }
        return false;
    case hold_lava:
        held_note("溶岩にはまった");
        // Only pulling towards a square without lava makes progress; pushing towards more lava
        // leaves the count as it was.
        if (!lava_at(x, y)) {
            // Only the low byte counts the pulls; the higher bits hold something else. With 0x0301
            // the low byte is 1, so this is the last pull and the whole value is set to 0, or the
            // rest would keep the hero held.
            const bool last = (hero.trap_turns & 0xff) == 1;
            --hero.trap_turns;
            if (last) {
                hero.trap_turns = 0;
                if (hero.usteed)
                    msg_you("%sを%sの端まで導いた．", mname_possessive(hero.usteed),
                            liquid_or_halluc("溶岩"));
                else
                    msg_you("%sの端までかろうじて，たどりついた．", liquid_or_halluc("溶岩"));
            }
        }
        hero.moved = 1;
        return false;
    case hold_in_floor:
    case hold_buried_ball: {
        const bool ball = hero.trap_kind == hold_buried_ball;
        int bx = 0, by = 0;
        // A target within one square of the ball, diagonals included, is in reach of the chain:
        // the hero moves while the hold stays. With the ball at (10,10), a step to (11,11) gives 2
        // and is allowed, one to (12,10) gives 4 and becomes a pull against the hold.
        if (ball && find_buried_ball(&bx, &by)
            && (x - bx) * (x - bx) + (y - by) * (y - by) <= 2) {
            if (game_flags.verbose)
                msg_no_repeat("鎖が届く範囲に移動できる．");
            return true;
        }
        if (--hero.trap_turns != 0) {
            if (game_flags.verbose) {
                const char* culprit = ball ? "埋まっている球" : surface_word(hero.x, hero.y);
                const char* predicament = ball ? "とつながっている" : "に埋まっている";
                // A buried ball holds rider and steed both, so both are named; the floor holds the
                // steed, which is named alone.
                if (hero.usteed && ball)
                    msg_no_repeat("あなたと%sは%s%s．", steed_cap(), culprit, predicament);
                else if (hero.usteed)
                    msg_no_repeat("%sは%s%s．", steed_cap(), culprit, predicament);
                else
                    msg_no_repeat("あなたは%s%s．", culprit, predicament);
            }
            return false;
        }
        wriggle_free(ball);
        return false;
    }
    default:
        // An unknown kind is reported and keeps the hero in place, with the count unchanged.
        impossible("trapmove: stuck in unknown trap? (%d)", hero.trap_kind);
        return false;
    }
}
