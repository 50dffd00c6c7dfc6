// The level's monster chain and the monster phase of a turn: each monster
// spends its movement points, the per-turn timers run down, the dead are
// freed together at the end of the phase, records are unlinked or replaced,
// a monster that finds no room is dealt with, and the chain is checked.
#include <cstdint>

#include "core/combat/combat.h"
#include "core/display/light_source.h"
#include "core/display/show_monster.h"
#include "core/display/show_square.h"
#include "core/display/status.h"
#include "core/display/vision.h"
#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/end_game/end_game.h"
#include "core/frame/alloc.h"
#include "core/frame/game_context.h"
#include "core/frame/message.h"
#include "core/frame/program_state.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/magic/placement.h"
#include "core/monsters/monster_names.h"
#include "core/monsters/monsters.h"
#include "core/monsters/species_predicates.h"
#include "core/monsters/species_names.h"
#include "core/objects/objects.h"
#include "core/options/debug_trace.h"
#include "core/religion/religion.h"

// Runs monsters over the level's singly linked chain and keeps that chain in step with the map
// grid. In a pass of monsters_take_turns a monster pays for one action and monster_acts tries its
// possible steps in order; dying leaves the record linked, and dmonsfree later removes the dead
// together and compares their number with this count. Everything that takes a record out of the
// chain otherwise goes through relmon, which also clears the grid. When a monster has no square,
// it is either sent off the level or, in the endgame, given the place of another.
std::int32_t dead_monsters_pending = 0;

namespace {

constexpr const char* trace_tag = "core/monsters/monster_phase.cpp";
// The price of one action in movement points. A monster with 30 acts in two passes, going to 18
// and then 6, and keeps the 6.
constexpr int action_cost = 12;
// Set by life saving: the monster puts on its best armour on its next turn.
constexpr std::uint32_t worn_best_armour_request = 0x20000000;
constexpr int elemental_class = 31;

// When the hero was last told he is surrounded; 0 never.
std::int32_t clog_message_turn = 0;

// Column 0 is not part of the map, though row 0 is. Records parked at x = 0 thus fail the test and
// are kept away from the grid.
bool valid_map_spot(int x, int y)
{
    return x >= 1 && x < MAP_COLUMNS && y >= 0 && y < MAP_ROWS;
}

int squared_distance_to_hero(const monst* m)
{
    const int dx = m->x - hero.x, dy = m->y - hero.y;
    return dx * dx + dy * dy;
}

// Counts a 7-bit timer of a status word down by one; true when it reached 0.
bool count_down(std::uint32_t& word, std::uint32_t mask, int shift)
{
    std::uint32_t t = (word & mask) >> shift;
    if (t == 0)
        return false;
    --t;
    word = (word & ~mask) | (t << shift);
    return t == 0;
}

bool level_change_or_hangup()
{
    return hero.dest_flags != 0 || program_state.hangup;
}

void clear_transient_marks()
{
    if (game_context.skip_marks_set)
        clear_all_skip_flags();
    forget_last_split();
}

bool has_amulet(const monst* m)
{
    for (const obj* o = m->minvent; o; o = o->nobj)
        if (o->otyp == KIND_AMULET_OF_YENDOR)
            return true;
    return false;
}


// Compares addresses without reading m, so it can be asked about a record that may no longer be
// valid.
bool on_fmon(const monst* m)
{
    for (const monst* at = level.fmon; at; at = at->nmon)
        if (at == m)
            return true;
    return false;
}

// What a monster with the points for an action does with them; its turn
// may end early at any of these steps.
void monster_acts(monst* m)
{
    // Done before any decision, because the hiding and conflict tests below ask what can be seen
    // from where, and the previous monster may have changed that.
    if (sight_update_due)
        recalc_vision(0);
    clear_transient_marks();

    if (terrain_hazard_for_monster(m))
        return;

    if (m->worn_mask & worn_best_armour_request) {
        // The request bit lives in the same word as the worn slots. It is cleared before the word
        // is saved, so a difference afterwards can only come from mon_wear_best, and dressing then
        // costs the whole turn.
        m->worn_mask &= ~worn_best_armour_request;
        const std::uint32_t before = m->worn_mask;
        mon_wear_best(m, false);
        if (m->worn_mask != before || !(m->status2 & ms2_can_move))
            return;
    }

    if (m->data->sp_flags1 & m1_hides) {
        // Hiding anew uses up the turn, and one that is still hidden or posing as furniture or an
        // object stays put rather than give itself away.
        if (rehide_monster(m))
            return;
        if (m->m_ap_type == disguise_furniture || m->m_ap_type == disguise_object
            || mon_hidden(m))
            return;
    }
    // An eel slips out of sight only when it is fleeing or not next to the hero (squared distance
    // above 2), only when he does not see it, and then with one chance in four. The roll comes
    // late so that it is spent only when the other conditions hold.
    if (m->data->sp_class == S_eel && !mon_hidden(m)
        && ((m->status1 & ms1_fleeing) || squared_distance_to_hero(m) > 2)
        && (!sees_monster(m) || (mon_invisible(m) && !hero_sees_invisible()))
        && rn2(4) == 0 && try_conceal_monster(m))
        return;

    // Under conflict the monster must see, be in line of sight and stand within eight squares: an
    // offset of (8,0) gives 64 and counts, (8,1) gives 65 and does not. If it fights another
    // monster, that was its turn.
    if (prop_in_force(prop_conflict) && !(m->status2 & ms2_is_archwizard)
        && (m->status1 & ms1_can_see) && could_see(m->x, m->y)
        && squared_distance_to_hero(m) <= 64 && mon_fights_under_conflict(m))
        return;

    monster_turn_with_alert(m);
}

} // namespace

// True means that some monster still has points for another action, so a further pass is
// worthwhile. It is false after a level change or hangup, whatever points are left.
bool monsters_take_turns()
{
    bool somebody_can_move = false;
    monst* next = nullptr;
    // Only the successor remembered before a monster acts is used: acting
    // may unlink or replace the monster, and the dead stay linked until the
    // purge, so the successor is never freed under us.
    for (monst* m = level.fmon; m; m = next) {
        next = m->nmon;
        if (level_change_or_hangup()) {
            somebody_can_move = false;
            break;
        }
        // A guard parked off the map only keeps its corridor, dead or not.
        if ((m->status2 & ms2_is_guard) && m->x == 0) {
            // Several passes may fall in one turn; the stored turn number lets the guard's
            // corridor be handled once in each.
            if (monster_turn_counter > m->last_move_turn) {
                gd_move(m);
                m->last_move_turn = monster_turn_counter;
            }
            continue;
        }
        if (m->hit_points < 1 || m->move_points < action_cost)
            continue;
        // Paid before acting, because afterwards m may be dead or replaced and must not be
        // touched.
        m->move_points = static_cast<std::int16_t>(m->move_points - action_cost);
        if (m->move_points >= action_cost)
            somebody_can_move = true;
        monster_acts(m);
    }

    // Monsters may have carried lights about, so sight is worked out again even if nothing else
    // asked for it.
    if (light_sources_exist())
        sight_update_due = true;
    clear_transient_marks();
    // The purge must precede the level change below: the count of pending dead belongs to the
    // chain of the level being left.
    dmonsfree();
    if (hero.dest_flags != 0) {
        run_scheduled_level_change();
        return false;
    }
    return somebody_can_move;
}

void monster_timers_tick()
{
    monst* next = nullptr;
    for (monst* m = level.fmon; m; m = next) {
        next = m->nmon;
        if (m->hit_points < 1)
            continue;
        // The terrain check in monster_acts is reached only by monsters with points to spend, so
        // species of speed zero get it here. If it reports true, the monster is skipped for the
        // rest of the tick.
        if (m->data->sp_speed == 0) {
            if (sight_update_due)
                recalc_vision(0);
            if (terrain_hazard_for_monster(m))
                continue;
        }
        monster_recovers(m, false);
        // A base form of -1 marks a monster that is no shapechanger.
        if (m->base_form != -1) {
            const bool engulfing = hero.ustuck == m && (hero.state_bits & state_engulfed);
            shapechanger_maybe_change(m, spots_monster(m) || engulfing ? 2 : 0);
        }
        were_turn_change(m);
        // Each flag returns on the very tick its timer runs out: a blind timer of 1 becomes 0 and
        // sight is back this turn.
        if (count_down(m->status1, ms1_blind_timer, 24))
            m->status1 |= ms1_can_see;
        if (count_down(m->status2, ms2_frozen_timer, 0))
            m->status2 |= ms2_can_move;
        if (count_down(m->status1, ms1_flee_timer, 16))
            m->status1 &= ~ms1_fleeing;
    }
}

void dmonsfree()
{
    int removed = 0;
    // The link points at whichever pointer leads to the current record, so the first record needs
    // no special case. After a removal it stays where it is, as it already leads to the next one.
    for (monst** link = &level.fmon; *link;) {
        monst* m = *link;
        // A dead guard stays until the guard code lets its corridor go.
        if (m->hit_points < 1 && !(m->status2 & ms2_is_guard)) {
            *link = m->nmon;
            m->nmon = nullptr;
            dealloc_monst(m);
            ++removed;
        } else {
            link = &m->nmon;
        }
    }
    if (removed != dead_monsters_pending) {
        char where[96];
        level_status_text(where);
        impossible("dmonsfree: %d removed doesn't match %d pending on %s", removed,
                   dead_monsters_pending, where);
    }
    // Reset even after a mismatch, so that one miscount is reported once and not again at every
    // purge.
    dead_monsters_pending = 0;
}

// With a destination the monster goes to the head of that chain; with null it ends up in none and
// the caller owns the record. Being absent from the level's chain is fatal.
void relmon(monst* m, monst** destination)
{
    if (!level.fmon)
        panic("relmon: no fmon available.");
    // A monster moving to another chain must not arrive still hidden or disguised.
    if (destination) {
        m->status1 &= ~ms1_hidden;
        if (m->m_ap_type == disguise_furniture || m->m_ap_type == disguise_object)
            reveal_disguised_monster(m);
    }
    const int x = m->x, y = m->y;
    // The grid is touched only if it really holds this monster. The steed, or a record parked off
    // the map, would otherwise wipe out whoever stands at those coordinates.
    const bool on_grid = valid_map_spot(x, y) && level.monster_grid[x][y] == m;
    if (on_grid) {
        m->status2 &= ~ms2_trapped;
        if (mon_worm_number(m))
            lift_worm_tail(m);
        else
            level.monster_grid[x][y] = nullptr;
    }
    monst** link = &level.fmon;
    while (*link && *link != m)
        link = &(*link)->nmon;
    if (!*link)
        panic("relmon: mon not in list.");
    *link = m->nmon;
    if (destination) {
        // Redrawn only after the grid square is empty, or the monster would be drawn again. With a
        // null destination nothing is redrawn.
        if (on_grid)
            display_location(x, y);
        m->nmon = *destination;
        *destination = m;
    } else {
        m->nmon = nullptr;
    }
}

// Expects new_m to be filled in already, with its position and the old monster's inventory chain;
// this function moves over everything that points at the old record.
void replmon(monst* old_m, monst* new_m)
{
    for (obj* o = new_m->minvent; o; o = o->nobj) {
        if (o->where != OBJ_MINVENT || o->carrier != old_m)
            impossible("replmon: minvent inconsistency");
        o->carrier = new_m;
    }
    // The objects now belong to new_m, so the old record must let go of them before it is freed.
    old_m->minvent = nullptr;
    relmon(old_m, nullptr);

    // The steed shares the hero's square and is not on the grid. For the others relmon has just
    // emptied the square, so this has to follow it.
    if (old_m != hero.usteed)
        map_place_mon(new_m, new_m->x, new_m->y);
    if (mon_worm_number(new_m))
        put_worm_tail_on_grid(new_m, old_m);

    if (species_gives_light(new_m->data)) {
        new_light_source(new_m->x, new_m->y, 1, light_monster, owner_of(new_m));
        del_light_source(light_monster, owner_of(old_m));
    }

    // Put at the head, behind any walk in progress, so a monster replaced during its own action is
    // not met again in that pass.
    new_m->nmon = level.fmon;
    level.fmon = new_m;
    if (hero.ustuck == old_m)
        hero.ustuck = new_m;
    if (hero.usteed == old_m)
        hero.usteed = new_m;
    if (new_m->status2 & ms2_is_shopkeeper)
        replace_shopkeeper_record(old_m, new_m);

    // Last, since the worm, light and shopkeeper steps above still read the old record.
    dealloc_monst(old_m);
}

// True only if the monster got a square after all. On false it was not placed, and it has usually
// been sent away.
bool no_room_for_monster(monst* m)
{
    if (in_endgame_dungeon()) {
        debug_trace(trace_tag, "overcrowding: elemental_clog on %s", mname_unadorned(m));
        return elemental_clog(m);
    }
    debug_trace(trace_tag, "overcrowding: sending %s into limbo", mname_unadorned(m));
    park_monster_in_limbo(m);
    return false;
}

bool clog_can_remove(const monst* m)
{
    // Looked up once, on the first call, and kept. These unique monsters are never sacrificed for
    // room.
    static const int kept[] = {
        species_by_name("イェンダーの魔法使い"), species_by_name("デス"),
        species_by_name("ペスティレンス"), species_by_name("フェミン"),
    };
    const int index = monsndx(m->data);
    for (int k : kept)
        if (k == index)
            return false;
    // Minions, priests and shopkeepers carry data that the game still needs, so they stay as well.
    if (m->extra && (m->extra->emin || m->extra->epri || m->extra->eshk))
        return false;
    return m != hero.ustuck && m != hero.usteed;
}

bool elemental_clog(monst* m)
{
    if (!in_endgame_dungeon())
        return false;

    // The first crowding always tells the hero. Later ones need more than 200 turns since the last
    // reset and then win only half the time, but the wait restarts either way: after turn 1000,
    // turn 1200 is silent and 1201 rolls.
    if (clog_message_turn == 0 || turn_counter - clog_message_turn > 200) {
        if (clog_message_turn == 0 || rn2(2) != 0)
            msg_you_feel("包囲されたように感じた．");
        clog_message_turn = turn_counter;
    }

    monst* away_from_plane = nullptr;
    monst* on_own_plane = nullptr;
    monst* tame = nullptr;
    monst* lowest = nullptr;
    monst* fallback = nullptr;
    for (monst* c = level.fmon; c && !tame; c = c->nmon) {
        if (c->hit_points < 1 || c == m || (c->x == 0 && c->y == 0) || has_amulet(c)
            || !clog_can_remove(c))
            continue;
        if (c->data->sp_class == elemental_class) {
            // A reference to one of the two slots, so the first elemental met of each kind is
            // kept. Those away from their own plane are given up before those at home.
            monst*& slot = elemental_in_own_plane(c->data) ? on_own_plane : away_from_plane;
            if (!slot)
                slot = c;
        } else if (c->tameness) {
            tame = c;
        } else if (!lowest || c->exp_level < lowest->exp_level) {
            lowest = c;
        } else if (!fallback) {
            fallback = c;
        }
    }

    // Elementals go first, then the monster of lowest level, and a pet only when the walk found
    // nothing else. The walk stops at the first pet that could be removed, so monsters further
    // down the chain are not considered.
    monst* choice = away_from_plane ? away_from_plane
                    : on_own_plane  ? on_own_plane
                    : lowest        ? lowest
                    : fallback      ? fallback
                                    : tame;
    if (choice) {
        // The square is noted before the removal, as the victim's record should not be relied on
        // afterwards. The newcomer then takes that very place.
        const int x = choice->x, y = choice->y;
        choice->mstate |= mst_obliterated;
        remove_monster_from_play(choice);
        return relocate_mon_to(m, x, y);
    }
    // There is nowhere to send it from the Astral Plane, so the caller is left with an unplaced
    // monster.
    if (same_level(hero.cur_level, named_levels.astral))
        return false;
    m->mstate |= mst_endgame_moved;
    // Elsewhere it goes to the level numbered one less in the same dungeon, for example from 3 to
    // 2.
    const level_id above{hero.cur_level.dnum, static_cast<std::int8_t>(hero.cur_level.dlevel - 1)};
    migrate_monster(m, ledger_number(above), 0);
    return false;
}

void park_monster_in_limbo(monst* m)
{
    m->mstate |= mst_in_limbo;
    // The target is the current level itself: the monster waits among the migrating ones until it
    // can come back here.
    migrate_monster(m, ledger_number(hero.cur_level), 1);
}

void migrate_monster(monst* m, int ledger, int arrival_kind)
{
    // The hold on the hero is ended and special items are dropped while the monster is still on
    // this level; once sent, it would take both with it.
    if (hero.ustuck == m)
        release_hero_hold(m);
    drop_special_items(m);
    send_monster_to_level(m, ledger, arrival_kind, nullptr);
    m->mstate |= mst_migrating;
}

void monster_record_sanity(monst* m, bool check_genocide, const char* label)
{
    const auto at = reinterpret_cast<std::uintptr_t>(m->data);
    const auto first = reinterpret_cast<std::uintptr_t>(species_table);
    // Being inside the table is not enough: the remainder test also catches a pointer into the
    // middle of an entry. After either failure the species cannot be read, so the check ends
    // there.
    if (!m->data || at < first || at >= first + species_count * sizeof(species)
        || (at - first) % sizeof(species) != 0) {
        impossible("illegal mon data %s; mnum=%d (%s)", ptr_to_text(m->data), m->mnum, label);
        return;
    }
    const int index = monsndx(m->data);
    if (m->mnum != index) {
        impossible("monster mnum=%d, monsndx=%d (%s)", m->mnum, index, label);
        // The species pointer is taken as the truth and the number is repaired, so the same record
        // is not reported again next time.
        m->mnum = static_cast<std::int16_t>(index);
    }
    if (m->hit_points < 1)
        return;
    if (check_genocide && (species_vitals[index].vital_flags & vital_genocided))
        impossible("genocided %s in play (%s)", m->data->sp_name, label);
    const monst_extra* x = m->extra;
    if ((m->status2 & ms2_is_shopkeeper) && !(x && x->eshk))
        impossible("shk without eshk (%s)", label);
    if ((m->status2 & ms2_is_priest) && !(x && x->epri))
        impossible("priest without epri (%s)", label);
    if ((m->status2 & ms2_is_guard) && !(x && x->egd))
        impossible("guard without egd (%s)", label);
    if ((m->status2 & ms2_is_minion) && !(x && x->emin))
        impossible("minion without emin (%s)", label);
    // A tame minion may have minion data in place of pet data.
    if (m->tameness && !(x && x->edog) && !(m->status2 & ms2_is_minion))
        impossible("pet without edog (%s)", label);
}

// Checks both ways: every living chain member must be where it claims, and every grid entry must
// be in the chain. Migrating monsters have no place on this map, so only their records are
// checked.
void monster_list_sanity()
{
    for (monst* m = level.fmon; m; m = m->nmon) {
        monster_record_sanity(m, true, "fmon");
        const bool guard = (m->status2 & ms2_is_guard) != 0;
        if (m->hit_points < 1 && !guard)
            continue;
        if (!valid_map_spot(m->x, m->y)) {
            // A guard parked at <0,0> is the one monster allowed off the map, alive or dead.
            if (!(guard && m->x == 0 && m->y == 0))
                impossible("mon (%s) claims to be at <%d,%d>?", ptr_to_text(m), m->x, m->y);
        } else if (m == hero.usteed) {
            if (m->x != hero.x || m->y != hero.y)
                impossible("steed (%s) claims to be at <%d,%d>?", ptr_to_text(m), m->x, m->y);
        } else if (level.monster_grid[m->x][m->y] != m) {
            impossible("mon (%s) at <%d,%d> is not there!", ptr_to_text(m), m->x, m->y);
        }
    }
    for (int x = 1; x < MAP_COLUMNS; ++x)
        for (int y = 0; y < MAP_ROWS; ++y) {
            monst* m = level.monster_grid[x][y];
            if (!m)
                continue;
            // Membership is tested first because the position tests after it read the record,
            // which might be stale if it is not in the chain.
            if (!on_fmon(m))
                impossible("map mon (%s) at <%d,%d> not in fmon list!", ptr_to_text(m), x, y);
            else if (m == hero.usteed)
                impossible("steed (%s) is on the map at <%d,%d>!", ptr_to_text(m), x, y);
            else if ((m->x != x || m->y != y) && !mon_worm_number(m))
                impossible("map mon (%s) at <%d,%d> is found at <%d,%d>?", ptr_to_text(m), x, y,
                           m->x, m->y);
        }
    // Genocide is not checked for these, since a species may be wiped out while some of its
    // members are between levels.
    for (monst* m = migrating_monsters; m; m = m->nmon)
        monster_record_sanity(m, false, "migr");
}
