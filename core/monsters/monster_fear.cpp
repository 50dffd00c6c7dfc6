// Fleeing, the squares that frighten a monster, and the square where it
// believes the hero stands.
#include "core/monsters/monster_fear.h"

#include "core/hero/hero.h"
#include "core/monsters/monst.h"

void make_monster_flee(monst* /*m*/, int /*turns*/, bool /*first_only*/, bool /*with_message*/)
{
}

bool spot_scares_monster(int /*x*/, int /*y*/, monst* /*m*/)
{
    return false;
}

void guess_hero_position(monst* m)
{
    m->believed_x = static_cast<std::int8_t>(hero.x);
    m->believed_y = static_cast<std::int8_t>(hero.y);
}
