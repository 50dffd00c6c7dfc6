// The placement search: the single fitness test of a square for a monster,
// the hero or an object, and the ring search around a centre that every
// "put it as near as you can" caller uses.
#include "core/magic/placement.h"

#include <algorithm>

#include "core/dungeon/dungeon.h"
#include "core/dungeon/level.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"
#include "core/hero/hero_actions.h"
#include "core/hero/move_test.h"
#include "core/monsters/monsters.h"
#include "core/monsters/square_tests.h"
#include "core/objects/objects.h"
#include "core/options/debug_trace.h"

namespace {

constexpr const char* trace_tag = "core/magic/placement.cpp";
// Size of the candidate array and the point where a ring scan stops. An unclipped ring at r = 2
// has 16 squares, so if all of them fit, the last one scanned is never offered to the random pick.
constexpr int candidate_limit = 15;
constexpr int floating_eye = 28;
constexpr int fire_elemental = 152;
constexpr int salamander = 325;

bool is_floater(const species* sp)
{
    return sp->sp_class == 5 || sp->sp_class == 25;
}

bool likes_lava(const species* sp)
{
    const int index = monsndx(sp);
    return index == fire_elemental || index == salamander;
}

const species* hero_form()
{
    return &species_table[hero.cur_form];
}

// The hero's record can have null data, in which case his current form stands in; any other
// creature's data is returned as it is.
const species* species_of(const monst* c)
{
    return c == &hero_monst && !c->data ? hero_form() : c->data;
}

// A dlevel of 0 answers false without comparing levels.
bool on_water_level()
{
    return named_levels.water.dlevel != 0 && same_level(hero.cur_level, named_levels.water);
}

const species* steed_species()
{
    return hero.usteed ? hero.usteed->data : nullptr;
}

bool hero_swimming()
{
    const species* steed = steed_species();
    return prop_held(prop_swimming) || (steed && (steed->sp_flags1 & m1_swims));
}

bool hero_breathes_water()
{
    return prop_held(prop_magical_breathing)
           || (hero_form()->sp_flags1 & (m1_amphibious | m1_breathless));
}

bool hero_water_walking()
{
    return hero.props[prop_water_walking].extrinsic != 0 && !on_water_level();
}

// Swimming and breathing are tested first because they hold even on the water level, where
// levitation, flight and water walking do not help.
bool hero_fits_water()
{
    if (hero_swimming() || hero_breathes_water())
        return true;
    if (on_water_level())
        return false;
    return hero_is_levitating() || hero_or_steed_flies() || hero_water_walking();
}

bool monster_fits_water(const species* sp)
{
    if (sp->sp_flags1 & m1_swims)
        return true;
    if (on_water_level())
        return false;
    return is_floater(sp) || (sp->sp_flags1 & (m1_flies | m1_clings));
}

bool hero_fits_lava()
{
    if (hero_is_levitating() || hero_or_steed_flies())
        return true;
    // Water walking counts over lava only together with fire resistance and worn boots that are
    // erodeproof.
    if (prop_held(prop_fire_resistance) && hero_water_walking() && worn_boots
        && (worn_boots->state & os_erodeproof))
        return true;
    return hero.cur_form != hero.base_form && likes_lava(hero_form());
}

// The tests that need a creature (step 3); 1 fit, 0 unfit, -1 undecided.
int creature_verdict(int x, int y, monst* c, unsigned flags)
{
    const bool is_hero = c == &hero_monst;
    const species* sp = species_of(c);
    const bool ignore_water = (flags & spot_ignore_water) != 0;
    // A creature does not block its own square unless it has a worm number; any other occupant
    // does.
    if (monst* there = level.monster_grid[x][y])
        if (there != c || mon_worm_number(c))
            return 0;
    // Water is settled here, so the walkability and boulder tests of spot_is_suitable never run
    // for a creature on it unless spot_ignore_water is set.
    if (is_water(x, y) && !ignore_water)
        return (is_hero ? hero_fits_water() : monster_fits_water(sp)) ? 1 : 0;
    // An eel class creature is refused dry land 12 times in 13, so repeated calls for the same
    // square can differ.
    if (!is_water(x, y) && sp->sp_class == S_eel && !ignore_water && rn2(13) != 0)
        return 0;
    if (lava_at(x, y)) {
        // Must come before the floater test below, which could otherwise accept this species.
        if (monsndx(sp) == floating_eye)
            return 0;
        if (is_hero)
            return hero_fits_lava() ? 1 : 0;
        return is_floater(sp) || (sp->sp_flags1 & m1_flies) || likes_lava(sp) ? 1 : 0;
    }
    // Returning 1 here, as for a shut door below, skips the walkability test that would reject the
    // square.
    if ((sp->sp_flags1 & m1_passes_walls) && wall_is_passable(x, y))
        return 1;
    if ((sp->sp_flags1 & m1_amorphous) && shut_door_at(x, y))
        return 1;
    return -1;
}

bool inside(const arrival_area& a, int x, int y)
{
    return x >= a.excl_lx && x <= a.excl_hx && y >= a.excl_ly && y <= a.excl_hy;
}

} // namespace

bool spot_is_suitable(int x, int y, monst* creature, unsigned flags)
{
    if (!valid_map_xy(x, y))
        return false;
    // The hero's square is open only to himself, his steed or the monster engulfing him.
    if (x == hero.x && y == hero.y) {
        const bool engulfer = creature && creature == hero.ustuck
                              && (hero.state_bits & state_engulfed);
        if (!creature || !(creature == &hero_monst || engulfer || creature == hero.usteed))
            return false;
    }
    if (creature) {
        const int verdict = creature_verdict(x, y, creature, flags);
        if (verdict >= 0)
            return verdict == 1;
    }
    if (!walkable_spot(x, y) && !(is_water(x, y) && (flags & spot_ignore_water)))
        return false;
    if (boulder_at(x, y)
        && !(creature && (species_of(creature)->sp_flags2 & m2_throws_rocks)))
        return false;
    return true;
}

bool enexto(map_spot* result, int x, int y, species* sp)
{
    return enexto_flags(result, x, y, sp, 0);
}

bool enexto_flags(map_spot* result, int x, int y, species* sp, unsigned flags)
{
    if (!sp) {
        debug_trace(trace_tag, "enexto() called with null mdat");
        sp = &species_table[hero.cur_form];
    }
    // The probe is a local record, never the hero, his steed or his engulfer: monster rules apply
    // even when the hero's form was substituted, and the hero's own square is always refused.
    monst probe{};
    assign_mon_species(&probe, sp);

    map_spot found[candidate_limit];
    int count = 0;
    auto consider = [&](int cx, int cy) {
        if (count < candidate_limit && spot_is_suitable(cx, cy, &probe, flags))
            found[count++] = {static_cast<std::int8_t>(cx), static_cast<std::int8_t>(cy)};
        return count == candidate_limit;
    };

    // Distance to the farthest map edge, which bounds the search: x = 10, y = 5 gives max(9, 69,
    // 5, 15) = 69.
    const int limit = std::max({x - 1, 79 - x, y, 20 - y});
    for (int r = 1;; ++r) {
        const int left = std::max(1, x - r), right = std::min(79, x + r);
        const int top = std::max(0, y - r), bottom = std::min(20, y + r);
        bool full = false;
        for (int cx = left; cx <= right && !full; ++cx)
            full = consider(cx, top) || consider(cx, bottom);
        // Starts below the top row and ends above the bottom one, so the corners are not entered
        // twice.
        for (int cy = top + 1; cy < bottom && !full; ++cy)
            full = consider(left, cy) || consider(right, cy);
        // The first ring with any fit square ends the search, so the random choice is only among
        // squares equally near.
        if (count > 0 || r >= limit)
            break;
    }

    if (count > 0) {
        *result = found[rn2(count)];
        return true;
    }
    *result = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)};
    debug_trace(trace_tag, "enexto(\"%s\",%d,%d) failed", sp->sp_name, x, y);
    return false;
}

bool teleport_path_allowed(int x1, int y1, int x2, int y2)
{
    if (!valid_map_xy(x2, y2))
        return false;
    // An area with excl_lx of 0 or less is ignored. Otherwise both ends must lie on the same side
    // of its border: with columns 10 to 20 excluded, 12 to 15 passes on the same row but 5 to 15
    // does not.
    for (const arrival_area* a : {&up_arrival, &down_arrival})
        if (a->excl_lx > 0 && inside(*a, x1, y1) != inside(*a, x2, y2))
            return false;
    return true;
}

bool relocate_mon_to(monst* m, int x, int y)
{
    // The tail is laid out afresh with long worms' movement; until then a
    // worm moves as its head.
    if (m->x > 0 && level.monster_grid[m->x][m->y] == m)
        level.monster_grid[m->x][m->y] = nullptr;
    // The old grid entry is cleared first, and only if it still points to this monster, so another
    // occupant's entry survives.
    map_place_mon(m, x, y);
    return true;
}
