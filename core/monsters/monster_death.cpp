// Monster death: how a monster dies, is saved, rises again or leaves the
// game, and the removal of genocided kinds from the level.
#include "core/monsters/monster_death.h"

#include "core/monsters/monsters.h"

bool death_without_remains = false;
bool vampire_rise_shown = false;

void monster_dies(monst* /*m*/)
{
}

void monster_dies_with_corpse(monst* /*m*/)
{
}

void monster_slain_otherwise(monst* /*m*/, const char* /*cause*/, int /*damage_type*/)
{
}

void remove_monster_from_play(monst* /*m*/)
{
}

void unlink_dying_monster(monst* /*m*/, const species* /*dying_as*/)
{
}

bool monster_saved_by_amulet(monst* /*m*/)
{
    return false;
}

obj* worn_lifesaver_of(monst* /*m*/)
{
    return nullptr;
}

void clear_genocided_kinds()
{
}

void stop_genocided_eggs(obj* /*chain*/)
{
}

bool species_wiped_out(int species_index, bool young_too)
{
    if (species_index < 0 || species_index >= species_count)
        return true;
    if (species_vitals[species_index].vital_flags & vital_genocided)
        return true;
    if (!young_too)
        return false;
    const int young = younger_form(species_index);
    return young != species_index && (species_vitals[young].vital_flags & vital_genocided);
}
