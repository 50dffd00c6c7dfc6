// Remains of the dead: the corpse rule with its explosions and crumbling,
// the remains of each kind, and the rows of corpses and eggs.
#include "core/monsters/monster_remains.h"

#include "core/monsters/monsters.h"

bool leaves_corpse(monst* /*m*/, monst* /*attacker*/, bool /*swallowed*/)
{
    return false;
}

obj* drop_monster_remains(monst* /*m*/, int /*flags*/)
{
    return nullptr;
}

int undead_corpse_species(int species_index)
{
    return corpse_species_of(species_index);
}

int base_kind_of_species(int species_index, bool /*by_role*/)
{
    return species_index;
}

int laid_egg_species(int species_index, bool /*force*/)
{
    return species_index;
}
