// Kills by the hero: message, death, treasure and corpse, then the luck,
// alignment and experience a kill brings.
#include "core/monsters/monster_kills.h"

#include "core/monsters/monst.h"

void slay_monster_flags(monst* m, int /*flags*/)
{
    m->hit_points = 0;
}

void slay_monster(monst* m)
{
    slay_monster_flags(m, 0);
}
