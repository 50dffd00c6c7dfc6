// Where a monster may step: the neighbouring squares open to it and what
// each holds, as the monsters' and pets' movers ask before every step.
#include "core/monsters/move_choices.h"

#include "core/commands/input.h"
#include "core/monsters/monst.h"

int list_monster_moves(monst* /*m*/, map_spot /*squares*/[8], std::uint32_t /*info*/[8],
                       std::uint32_t /*flags*/)
{
    return 0;
}

std::uint32_t mon_hunts_mon(const monst* /*m*/, const monst* /*other*/)
{
    return 0;
}

std::uint32_t mon_can_displace(const monst* /*m*/, const monst* /*other*/)
{
    return 0;
}
