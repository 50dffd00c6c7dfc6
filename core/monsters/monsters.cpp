// Monsters: the least the rest of the game needs while no monster code is
// built. The species rows are still empty and no monster is ever created, so
// every walk over the level's monsters finds none.
#include "core/monsters/monsters.h"

#include "core/display/vision.h"
#include "core/end_game/end_game.h"
#include "core/frame/game_context.h"
#include "core/frame/rng.h"
#include "core/hero/hero.h"

species species_table[species_count + 1];
species_vitals_entry species_vitals[species_count];
monst* migrating_monsters = nullptr;
monst* mydogs = nullptr;

int monsndx(const species* row)
{
    if (row < species_table || row >= species_table + species_count)
        panic("monsndx - could not index monster (%p)", static_cast<const void*>(row));
    return static_cast<int>(row - species_table);
}

bool monsters_take_turns()
{
    return false;
}

void monster_timers_tick()
{
}

int monster_move_allowance(monst* m)
{
    int points = m->data->sp_speed;
    switch ((m->status1 & ms1_speed_mod) >> ms1_speed_shift) {
    case 1: points = (2 * points + 1) / 3; break;
    case 2: points = (4 * points + 2) / 3; break;
    default: break;
    }
    if (m == hero.usteed && hero.gallop_turns != 0 && game_context.keep_moving)
        points = rn2(2) == 0 ? points * 5 / 3 : points * 4 / 3;
    int rest = points % 12;
    points -= rest;
    if (rn2(12) < rest)
        points += 12;
    return points;
}

monst* makemon(species* /*sp*/, int /*x*/, int /*y*/, int /*flags*/)
{
    return nullptr;
}

void make_starting_pet()
{
}

void move_monster_next_to_hero(monst* /*m*/)
{
}

void hero_were_transform()
{
}

void wizard_intervention()
{
}

void amulet_warnings()
{
}

void monster_list_sanity()
{
}

// No long worm grows a tail yet: a worm is its head alone.

bool worm_segment_in_sight(const monst* worm)
{
    return in_sight(worm->x, worm->y);
}

void redraw_worm_tail(monst* /*worm*/)
{
}
