// Combat: the least the rest of the game needs while no combat is built.
#include "core/combat/combat.h"

#include "core/commands/command_table.h"

// Firing and throwing are not built yet; the enhance command lives with the
// weapon skills.

int fire_command()
{
    return command_not_built();
}

int throw_command()
{
    return command_not_built();
}

// No missile is fired yet.
volley_record current_volley = {0, 0, 0};

// Filled in by the owner's module: the monsters' attacks, weapons and
// spells. Until they come a monster fires, wields and casts nothing.

int mon_attacks_hero(monst* /*m*/)
{
    return 0;
}

int mon_equip_weapon(monst* /*m*/)
{
    return 0;
}

int mon_casts_spell(monst* /*m*/, int /*attack_slot*/, bool /*thinks_found_hero*/,
                    bool /*found_hero*/)
{
    return 0;
}

obj* mon_ranged_weapon(monst* /*m*/)
{
    return nullptr;
}

bool mon_lined_up_with_hero(monst* /*m*/)
{
    return false;
}

void eject_swallowed_hero(monst* /*engulfer*/, species* /*sp*/, bool /*with_message*/)
{
}
