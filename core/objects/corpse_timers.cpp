// Corpse timers and ice: rotting and reviving corpses, hatching eggs and
// waking figurines start their timers here when a species is given. A
// corpse on ice keeps its age so that it ages at half speed from the moment
// it was put there.
#include "core/monsters/species_numbers.h"
#include "core/objects/corpse_timers.h"

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/frame/turn_loop.h"
#include "core/hero/hero_actions.h"
#include "core/hero/timer_queue.h"
#include "core/monsters/monsters.h"
#include "core/objects/object_names.h"
#include "core/objects/object_weight.h"
#include "core/options/debug_trace.h"

namespace {

// Chooses and starts the timers that make corpses rot or revive, eggs hatch and figurines wake,
// and rescales a corpse's timer when it goes on or off ice. Setting a species clears the old
// timers first and then starts what the kind needs. On ice, three things change together: the mark
// in the object's state, the stored age and the turns left on the timer. The effective age is
// worked out from that mark and age, so changing one without the others gives a wrong freshness.
constexpr const char* trace_tag = "core/objects/corpse_timers.cpp";

constexpr long rot_age = 250;
constexpr int ice_factor = 2;

bool on_ice_mark(const obj* o)
{
    // The mark shares the recharge field, so it means ice only on a corpse; callers check the kind
    // first.
    return obj_state_field(o, os_recharge_shift, 3) != 0;
}

void set_on_ice_mark(obj* o, bool on)
{
    set_obj_state_field(o, os_recharge_shift, 3, on ? 1 : 0);
}

// Cancels the corpse's rot timer, or else its revive timer: the function
// that had one and the turns it had left.
long cancel_corpse_timer(obj* o, int* func_index)
{
    *func_index = ROT_CORPSE;
    long left = cancel_timer(ROT_CORPSE, owner_of(o));
    // Zero turns left means no rot timer was running. If there is no revive timer either, the
    // result is 0 and the function index means nothing, so callers test the turns first.
    if (left == 0) {
        *func_index = REVIVE_MON;
        left = cancel_timer(REVIVE_MON, owner_of(o));
    }
    return left;
}

} // namespace

bool species_or_young_genocided(int species_index)
{
    return species_wiped_out(species_index, true);
}

void set_obj_species(obj* o, int species_index)
{
    long hatch_left = 0;
    if (o->timed) {
        // An egg keeps its remaining turns for the new hatch timer, while other kinds lose every
        // timer.
        if (o->otyp == KIND_EGG)
            hatch_left = cancel_timer(HATCH_EGG, owner_of(o));
        else
            stop_all_obj_timers(o);
    }
    o->species = species_index;
    const bool alive = species_index != -1 && !species_or_young_genocided(species_index);
    switch (o->otyp) {
    case KIND_CORPSE:
        schedule_corpse_timer(o);
        break;
    case KIND_FIGURINE:
        // Only a figurine someone holds wakes: one lying about stays still.
        if (alive && (o->where == OBJ_INVENT || o->where == OBJ_MINVENT))
            start_figurine_timer(o);
        break;
    case KIND_EGG:
        if (alive)
            start_egg_hatch_timer(o, hatch_left);
        // Leaves before the weight is recomputed, so an egg keeps its weight.
        return;
    default:
        break;
    }
    o->owt = static_cast<std::uint32_t>(object_weight(o));
}

void schedule_corpse_timer(obj* corpse)
{
    const int sp = corpse->species;
    if (sp == PM_LIZARD || sp == PM_LICHEN)
        return;
    const int adj = level_building ? 25 : 10;
    const long age = monster_turn_counter - corpse->age;
    // A corpse aged 30 has 220 turns left before the random shift; one aged 300 is past 250 and
    // gets just the random spread.
    long when = age > rot_age ? adj : rot_age - age;
    when += rn_spread(adj) - adj;

    int action = ROT_CORPSE;
    if (is_rider(sp)) {
        action = REVIVE_MON;
        when = 12;
        // Each further turn is added with a chance of 2 in 3, from 12 up to a cap of 500.
        while (when < 500 && rn2(3) != 0)
            ++when;
    } else if (sp >= 0 && species_table[sp].sp_class == S_troll
               && obj_state_field(corpse, os_erosion2_shift, 2) == 0) {
        // Each turn from 2 to 50 has a 1 in 37 chance, so about 74% of trolls revive; the rest
        // keep the rot time worked out above.
        for (int t = 2; t <= 50; ++t)
            if (rn2(37) == 0) {
                action = REVIVE_MON;
                when = t;
                break;
            }
    }
    // Cleared once read, so a corpse barred from reviving is barred for this scheduling only.
    set_obj_state_field(corpse, os_erosion2_shift, 2, 0);
    start_timer(when, TIMER_OBJECT, action, owner_of(corpse));
}

void adjust_corpse_ice(obj* o, int x, int y, int force)
{
    const long now = monster_turn_counter;
    const bool lies_there = o->where == OBJ_FLOOR || o->where == OBJ_BURIED;
    const bool corpse = o->otyp == KIND_CORPSE;
    if (force >= 0 && corpse && lies_there && ice_at(x, y)) {
        int func_index;
        long left = cancel_corpse_timer(o, &func_index);
        if (left > 0) {
            set_on_ice_mark(o, true);
            left *= ice_factor;
            // Moves the stored age back so that halving gives the same age now. At turn 1000 an
            // age of 900 becomes 800, and 800 + 200 / 2 is 900 again.
            o->age = static_cast<std::int32_t>(ice_factor * static_cast<long>(o->age) - now);
            start_timer(left, TIMER_OBJECT, func_index, owner_of(o));
            debug_trace(trace_tag, "%s is now on ice at <%d,%d>.", kind_name_known(o->otyp), x, y);
        }
    } else if (force < 0 || (corpse && on_ice_mark(o))) {
        int func_index;
        long left = cancel_corpse_timer(o, &func_index);
        if (left > 0) {
            set_on_ice_mark(o, false);
            left /= ice_factor;
            // Makes the effective age the stored one. Continuing that example, at turn 1100 the
            // age becomes 800 + 300 / 2 = 950, so 100 turns on ice counted as 50.
            o->age += static_cast<std::int32_t>((now - o->age) / ice_factor);
            start_timer(left, TIMER_OBJECT, func_index, owner_of(o));
            debug_trace(trace_tag, "%s is no longer on ice at <%d,%d>.", kind_name_known(o->otyp),
                        x, y);
        }
    }
}

void recheck_ice_at(int x, int y, bool with_buried)
{
    for (obj* o = level.object_grid[x][y]; o; o = o->nexthere)
        if (o->timed)
            adjust_corpse_ice(o, x, y, 0);
    if (!with_buried)
        return;
    // Buried objects are in one list for the whole level, so each is matched by its coordinates.
    for (obj* o = level.buried_objects; o; o = o->nobj)
        if (o->x == x && o->y == y && o->timed)
            adjust_corpse_ice(o, x, y, 0);
}

long corpse_effective_age(const obj* o)
{
    if (o->otyp != KIND_CORPSE || !on_ice_mark(o))
        return o->age;
    const long now = monster_turn_counter;
    // The result is a turn number, not a span; it equals what leaving the ice now would store.
    const long effective = o->age + (now - o->age) / ice_factor;
    debug_trace(trace_tag, "The %s age has ice modifications: otmp->age = %ld, returning %ld.",
                kind_name_known(o->otyp), static_cast<long>(o->age), effective);
    debug_trace(trace_tag, "Effective age of corpse: %ld.", effective);
    return effective;
}
