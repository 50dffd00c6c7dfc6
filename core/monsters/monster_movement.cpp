// Monster movement: the special movers, the goal and approach, the objects a
// monster wants, the choice of a neighbouring square and what the monster
// does on arrival.
#include "core/monsters/monster_movement.h"

#include "core/monsters/monst.h"

int monster_move_step(monst* /*m*/, int /*after*/)
{
    return move_not_moved;
}
