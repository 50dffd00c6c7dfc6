// Waking, angering and the town watch.
#include "core/monsters/monster_waking.h"

#include "core/monsters/monst.h"

void wake_monster(monst* m, bool by_attack)
{
    m->status1 &= ~ms1_asleep;
    if (by_attack)
        anger_monster(m, true);
}

void wake_monsters_near_hero()
{
}

void wake_monsters_near_spot(int /*x*/, int /*y*/, int /*distance_squared*/)
{
}

void anger_monster(monst* /*m*/, bool /*by_attack*/)
{
}

bool anger_town_watch(bool /*silent*/)
{
    return false;
}

void pacify_town_watch()
{
}
