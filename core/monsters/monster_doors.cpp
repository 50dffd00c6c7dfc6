// Doors and iron bars under a moving monster, and the small tests about
// keys, digging tools, holds and swapping places that its mover asks.
#include "core/monsters/monster_doors.h"

#include <cstdio>

#include "core/commands/input.h"
#include "core/display/display.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/dungeon/room_membership.h"
#include "core/dungeon/rooms.h"
#include "core/frame/message.h"
#include "core/frame/port.h"
#include "core/frame/rng.h"
#include "core/frame/utilities.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/move_test.h"
#include "core/combat/combat.h"
#include "core/combat/weapon_skills.h"
#include "core/monsters/monst.h"
#include "core/monsters/monster_death.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monster_waking.h"
#include "core/monsters/monsters.h"
#include "core/monsters/move_choices.h"
#include "core/monsters/species_names.h"
#include "core/monsters/species_numbers.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/square_tests.h"
#include "core/objects/artifacts.h"
#include "core/objects/kind_numbers.h"
#include "core/objects/objects.h"
#include "core/options/flags.h"
#include "core/religion/religion.h"

namespace {

// weapon_check values: what the monster wants to wield.
constexpr int want_pick_axe = 4;
// The want_ values must stay above 3, because choose_digging_tool tests weapon_check > 3 to see
// whether a digging tool is being asked for.
constexpr int want_axe = 5;
constexpr int want_pick_or_axe = 6;

bool wields_tool_of_skill(const monst* m, int skill)
{
    // Bare hands match no skill, since a null wielded object gives false.
    return m->wielded && weapon_skill_of(m->wielded) == skill;
}

// A cursed weapon wielded is stuck to the hands.
bool wielded_and_stuck(const obj* o)
{
    // A curse alone does not count: the object must be in the weapon slot and be a weapon or a
    // tool, so another kind of cursed object in hand does not stop a change of weapon.
    return o && (o->wornmask & mask_weapon) && (o->state & os_cursed)
        && (o->oclass == CLASS_WEAPON || o->oclass == CLASS_TOOL);
}

// How the hero learns of a door changing under a monster.
enum class door_news { none, with_monster, seen, heard };

door_news door_news_for(const monst* m)
{
    // Tested first, so with verbose off the door changes silently. After that, sight of the square
    // decides between seeing and hearing, and an unnoticed monster in a visible doorway gives
    // "seen", which does not name it.
    if (!game_flags.verbose)
        return door_news::none;
    if (in_sight(m->x, m->y))
        return spots_monster(m) ? door_news::with_monster : door_news::seen;
    return door_news::heard;
}

// A trapped door gives way at once: the trap goes off with it.
int trapped_door_blows(monst* m, map_cell& door)
{
    // Clearing the whole feature removes the trap bit together with the door, so the same trap
    // cannot go off twice. This is done before the explosion, which may kill the monster.
    door.feature = 0;
    display_location(m->x, m->y);
    unblock_sight_at(m->x, m->y);
    // Turns the death flag into the mover's code: 2 when the monster died, 0 when it survived or
    // was saved by its amulet.
    return door_trap_explodes(m) ? 2 : 0;
}

} // namespace

bool vampire_shift_to(monst* m, int species_index, bool announce)
{
    // Comes before the vampire test, so a monster of any kind that already has the wanted species
    // succeeds.
    if (m->mnum == species_index)
        return true;
    if (!is_vampire_shifter(m) || species_index < 0 || species_index >= species_count)
        return false;
    char old_name[256];
    // Copied before the change, because afterwards the monster would be named by its new form and
    // the message needs both names.
    std::snprintf(old_name, sizeof old_name, "%s", mname_unnamed(m, article_none));
    if (!change_monster_form(m, &species_table[species_index], false, false))
        return false;
    if (announce) {
        msg_plain("あなたは%sがいた場所に%sを%s．", old_name, mname_unnamed(m, article_none),
                  sees_monster(m) ? "見つけた" : "感知した");
        live_port.display_dvwindow(message_window, false);
    }
    return m->mnum == species_index;
}

bool monster_has_key(const monst* m, bool for_unlocking)
{
    // Only objects carried directly are looked at; a key inside a carried container is not found.
    for (const obj* o = m->minvent; o; o = o->nobj)
        if (o->otyp == KIND_SKELETON_KEY || o->otyp == KIND_LOCK_PICK
            || (for_unlocking && o->otyp == KIND_CREDIT_CARD))
            return true;
    return false;
}

bool door_trap_explodes(monst* m)
{
    if (game_flags.verbose) {
        if (in_sight(m->x, m->y) && !hero_is_unconscious())
            msg_plain("ちゅどーん！ドアが爆発するのを見た．");
        else
            msg_you_hear("遠方で爆発する音を聞いた．");
    }
    wake_monsters_near_spot(m->x, m->y, 49);
    m->status1 |= ms1_stunned;
    // The loss is 1 to 15, so a monster with 16 hit points survives every time, while one with 15
    // dies only on the highest roll.
    m->hit_points -= rn_1_to(15);
    if (m->hit_points > 0)
        return false;
    monster_dies_with_corpse(m);
    // Life saving may have kept it alive.
    return m->hit_points <= 0;
}

bool held_by_hero(monst* m)
{
    // hero.ustuck alone does not say who holds whom. The hero is taken as the holder only when his
    // current form is a holding one and he is not engulfed by the monster.
    if (!holds_victims(&species_table[hero.cur_form]) || hero.ustuck != m
        || (hero.state_bits & state_engulfed))
        return false;
    msg_plain("%sはあなたから逃げられない！", mname_def_cap(m));
    return true;
}

bool choose_digging_tool(monst* m, int x, int y)
{
    const species* d = m->data;
    // Only kinds that both tunnel and need a pick have to change tools. A cursed weapon stuck to
    // the hands rules the change out, so no move is spent trying.
    if (!(d->sp_flags1 & m1_tunnels) || !(d->sp_flags1 & m1_needs_pick) || hero_on_rogue_level()
        || wielded_and_stuck(m->wielded))
        return false;
    const bool door = shut_door_at(x, y);
    if (!door && !rock_is_diggable(x, y))
        return false;
    const int typ = level.levl[x][y].typ;
    if (door) {
        // Either tool opens a way through a door, so weapon_check is left alone when a pick-axe or
        // an axe is already in hand.
        if (!wields_tool_of_skill(m, SKILL_PICK_AXE) && !wields_tool_of_skill(m, SKILL_AXE))
            m->weapon_check = want_pick_or_axe;
    } else if (typ == TREE || (typ == STONE && level.traits.tree_level)) {
        // Reached for plain STONE too when the level has its tree_level trait set: such stone
        // counts as a tree and asks for an axe, not a pick-axe.
        if (!wields_tool_of_skill(m, SKILL_AXE))
            m->weapon_check = want_axe;
    } else if (typ <= DBWALL) {
        if (!wields_tool_of_skill(m, SKILL_PICK_AXE))
            m->weapon_check = want_pick_axe;
    }
    return m->weapon_check > 3 && mon_equip_weapon(m) != 0;
}

bool displacing_is_better(monst* m, const map_spot* squares, const std::uint32_t* bits, int count,
                          int goal_x, int goal_y)
{
    int best_displace = -1;
    int best_other = -1;
    int others = 0;
    for (int i = 0; i < count; ++i) {
        const int dd = dist_squared(squares[i].x, squares[i].y, goal_x, goal_y);
        // A displacing square that is undesirable is not dropped: it goes to the other branch and
        // counts as an ordinary candidate, which can keep "the only way" from applying.
        if ((bits[i] & allow_displace) && !(bits[i] & allow_monsters)
            && !displacement_undesirable(m, squares[i].x, squares[i].y)) {
            if (best_displace < 0 || dd < best_displace)
                best_displace = dd;
        } else {
            ++others;
            if (best_other < 0 || dd < best_other)
                best_other = dd;
        }
    }
    // Ties go to the ordinary move. With squared distances of 2 for displacing and 5 otherwise the
    // answer is true; with 2 and 2 it is false. If no square allowed displacing, best_displace is
    // still -1 and the answer is false.
    return best_displace >= 0 && (others == 0 || best_displace < best_other);
}

bool displacement_undesirable(monst* m, int x, int y)
{
    const trap* t = trap_at(x, y);
    // A pet is put off by traps the hero has discovered and by cursed objects; any other monster
    // only by trap kinds it remembers itself. In both cases the trap is ignored one time in 40.
    if (m->tameness != 0 && !(m->status2 & ms2_is_minion)) {
        if (t && t->seen && rn2(40) != 0)
            return true;
        for (const obj* o = level.object_grid[x][y]; o; o = o->nexthere)
            if (o->state & os_cursed)
                return true;
    } else if (t && t->kind > 0 && (m->traps_seen & (1u << (t->kind - 1))) && rn2(40) != 0) {
        return true;
    }
    // Water is acceptable only to a monster that is standing in water already.
    return !(walkable_spot(x, y) || (is_water(x, y) && is_water(m->x, m->y)));
}

int monster_passes_door(monst* m, bool may_unlock, bool may_open)
{
    // The monster has already been moved, so the door is the one on its own square.
    map_cell& door = level.levl[m->x][m->y];
    // Must come before the branches below: with the trap bit gone, a holder of the master key
    // unlocks, opens or breaks the door without setting it off.
    if ((door.feature & door_trapped) && carried_master_key(m))
        door.feature &= ~door_trapped;
    const bool locked = (door.feature & door_locked) != 0;
    const bool shut = (door.feature & (door_closed | door_locked)) != 0;
    if (!shut)
        return 0;
    // Squeezing under leaves the door as it was, still shut and with any trap still set, which is
    // why this is tested before unlocking and opening.
    if (m->data->sp_flags1 & m1_amorphous) {
        static const int fog_cloud = species_by_name("霧の雲");
        if (game_flags.verbose && sees_monster(m))
            msg_plain("%sは扉の下から%sでた．", mname_def_cap(m),
                      m->mnum == fog_cloud || m->data->sp_class == S_light ? "流れ" : "にじみ");
        return 0;
    }
    if (locked && may_unlock) {
        if (door.feature & door_trapped)
            return trapped_door_blows(m, door);
        switch (door_news_for(m)) {
        case door_news::with_monster: msg_plain("%sは鍵をはずして扉を開けた．", mname_def_cap(m)); break;
        case door_news::seen: msg_plain("扉の鍵がはずれ，開くのを見た．"); break;
        case door_news::heard: msg_you_hear("扉の鍵がはずれ，開く音を聞いた．"); break;
        case door_news::none: break;
        }
        // Assigning the whole feature drops the locked bit as well; setting only the open bit
        // would leave the door counted as locked.
        door.feature = door_open;
        unblock_sight_at(m->x, m->y);
        return 0;
    }
    // An exact comparison, not a bit test: a closed door that is also trapped fails it and goes on
    // to the trap test below.
    if (door.feature == door_closed && may_open) {
        switch (door_news_for(m)) {
        case door_news::with_monster: msg_plain("%sは扉を開けた．", mname_def_cap(m)); break;
        case door_news::seen: msg_plain("扉が開くのを見た．"); break;
        case door_news::heard: msg_you_hear("扉が開く音を聞いた．"); break;
        case door_news::none: break;
        }
        door.feature = door_open;
        unblock_sight_at(m->x, m->y);
        return 0;
    }
    // What gets this far is a locked door the monster may not unlock, a closed one it may not
    // open, or a closed one with a trap.
    if (door.feature & door_trapped)
        return trapped_door_blows(m, door);
    switch (door_news_for(m)) {
    case door_news::with_monster: msg_plain("%sは扉を破壊した．", mname_def_cap(m)); break;
    case door_news::seen: msg_plain("扉が破壊されるのを見た．"); break;
    case door_news::heard: msg_you_hear("扉が破壊される音を聞いた．"); break;
    case door_news::none: break;
    }
    // A locked door vanishes altogether half the time and is otherwise left broken; a door that
    // was merely closed is always left broken. The flag read at the top is used here.
    door.feature = locked && rn2(2) == 0 ? 0 : door_broken;
    unblock_sight_at(m->x, m->y);
    // Only breaking a door down records shop damage; unlocking and opening return earlier.
    if (*rooms_at(m->x, m->y, any_shop_room))
        add_shop_damage(m->x, m->y, 0);
    return 0;
}

int monster_passes_iron_bars(monst* m)
{
    const species* d = m->data;
    const map_cell& bars = level.levl[m->x][m->y];
    // Nondiggable bars cannot be eaten, so a rusting or corroding monster passes them like any
    // other.
    if (!(bars.feature & wall_nondiggable)
        && (has_damage_type(d, AD_RUST) || has_damage_type(d, AD_CORRODE))) {
        if (sees_monster(m))
            msg_plain("%sは鉄の棒を食べて通り抜けた．", mname_def_cap(m));
        melt_iron_bars(m->x, m->y);
        return 3;
    }
    // Nothing here tests whether the monster fits: the caller must have allowed the step already.
    // The wording separates going through the bars from going between them.
    if (game_flags.verbose && sees_monster(m))
        msg_no_repeat("%sは鉄の棒%sをすり抜けた．", mname_def_cap(m),
                      (d->sp_flags1 & m1_passes_walls) ? "" : "の間");
    return 0;
}
