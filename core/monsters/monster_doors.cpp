// Doors and iron bars under a moving monster, and the small tests about
// keys, digging tools, holds and swapping places that its mover asks.
#include "core/monsters/monster_doors.h"

#include "core/commands/input.h"
#include "core/monsters/monst.h"

bool vampire_shift_to(monst* /*m*/, int /*species_index*/, bool /*announce*/)
{
    return false;
}

bool monster_has_key(const monst* /*m*/, bool /*for_unlocking*/)
{
    return false;
}

bool door_trap_explodes(monst* /*m*/)
{
    return false;
}

bool held_by_hero(monst* /*m*/)
{
    return false;
}

bool choose_digging_tool(monst* /*m*/, int /*x*/, int /*y*/)
{
    return false;
}

bool displacing_is_better(monst* /*m*/, const map_spot* /*squares*/, const std::uint32_t* /*bits*/,
                          int /*count*/, int /*goal_x*/, int /*goal_y*/)
{
    return false;
}

bool displacement_undesirable(monst* /*m*/, int /*x*/, int /*y*/)
{
    return false;
}

int monster_passes_door(monst* /*m*/, bool /*may_unlock*/, bool /*may_open*/)
{
    return 0;
}

int monster_passes_iron_bars(monst* /*m*/)
{
    return 0;
}
